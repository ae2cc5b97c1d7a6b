#include "orders/models/MVTPayAlipay.h"

#include "core/foundation/AppObjectContainer.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "orders/models/KeptPayReturns.h"
#include "orders/models/PayReturnVerification.h"
#include "orders/models/PayReturnVerifications.h"
#include "platform/base/BundleInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/UrlOpener.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

const char* const MVTPayAlipay::kSingletonKey = "MVTPayAlipaySingleton";

namespace
{
const QString kOpenURLNotification = QStringLiteral("MVTURLHandlerOpenURL");
const QString kURLKey = QStringLiteral("kURL");
const QString kReturnHost = QStringLiteral("SafePay");

QPointer<MVTPayAlipay>& payAlipayInstance()
{
    static QPointer<MVTPayAlipay> instance;
    return instance;
}
} // namespace

MVTPayAlipay::MVTPayAlipay(QObject* parent)
    : QObject(parent)
{
    NotificationCenter::defaultCenter().addObserver(
        this, kOpenURLNotification, [this](const QVariant&, const QVariantMap& userInfo) { payRespond(userInfo); });
    markSingleton();
}

MVTPayAlipay::~MVTPayAlipay() = default;

MVTPayAlipay* MVTPayAlipay::existingInstance()
{
    return payAlipayInstance();
}

MVTPayAlipay* MVTPayAlipay::sharedInstance()
{
    // Everything runs on the UI thread, so the check is the once-only guard; the application
    // object keeps the driver to the end of the process.
    QPointer<MVTPayAlipay>& instance = payAlipayInstance();
    if (!instance)
        instance = new MVTPayAlipay(QCoreApplication::instance());
    // The mark lives in the application's container, which may be newer than the driver (a
    // test's fresh application); whoever takes the driver finds it marked.
    markSingleton();
    return instance;
}

bool MVTPayAlipay::hasSingleton()
{
    const AppObjectContainer* container = AppObjectContainer::current();
    return container && container->objectForKey(QString::fromLatin1(kSingletonKey)).toBool();
}

void MVTPayAlipay::markSingleton()
{
    if (AppObjectContainer* container = AppObjectContainer::current())
        container->setObjectForKey(true, QString::fromLatin1(kSingletonKey));
}

void MVTPayAlipay::setDidPayFinished(QObject* receiver, Callback didPayFinished)
{
    setDidPayFinishedVerified(receiver,
        didPayFinished ? VerifiedCallback([didPayFinished](int code, const MVTSignVerify*) { didPayFinished(code); })
                       : VerifiedCallback());
}

void MVTPayAlipay::setDidPayFinishedVerified(QObject* receiver, VerifiedCallback didPayFinished)
{
    m_receiver = receiver;
    m_didPayFinished = receiver ? std::move(didPayFinished) : VerifiedCallback();
    m_toldPaid.clear();
}

const MVTSignVerify* MVTPayAlipay::signVerify() const
{
    return m_lastAnswered ? &m_lastAnswered->signVerify() : nullptr;
}

void MVTPayAlipay::setOrderNO(const QString& orderNO)
{
    if (orderNO != m_orderNO)
        newAttempt();
    m_orderNO = orderNO;
}

void MVTPayAlipay::newAttempt()
{
    ++m_attempt;
    m_awaitsReturn = false;
    // A new attempt is told afresh.
    m_toldPaid.clear();
}

void MVTPayAlipay::pay()
{
    newAttempt();
    if (m_orderChannel.isEmpty() || m_orderNO.isEmpty()) {
        report(UnusableData);
        return;
    }
    m_signGetter.renew(this);
    m_signGetter->setRequestCode(kSignRequestCode);
    m_signGetter->setOrderNO(m_orderNO);
    m_signGetter->setOrderChannel(m_orderChannel);
    m_signGetter->setPayChannel(MVTSignGet::kAlipayChannel);
    m_signGetter->load();
}

void MVTPayAlipay::verify()
{
    if (!m_payResults.isValid() || m_payResults.isEmpty()) {
        report(UnusableData);
        return;
    }
    // The same return again (the platform hands a launch's return over twice) is verified
    // once, and its answer is now the one told, as this attempt's.
    const auto same = std::find_if(m_asked.begin(), m_asked.end(),
        [this](const Asked& asked) { return KeptPayReturns::isSame(asked.verification->kept().url, m_payResults); });
    if (same != m_asked.end()) {
        same->orderNO = m_orderNO;
        same->attempt = m_attempt;
        m_latest = same->verification.get();
        return;
    }
    PayReturnVerifications* inFlight = PayReturnVerifications::shared();
    // Out already for an order's page or the start's check of kept returns: its answer is
    // awaited, not asked for twice.
    const char* unkept = nullptr;
    if (!inFlight->find(m_payResults)) {
        // Kept until the service has answered for it: a lost answer may hide a payment taken.
        // Any program may open a return into the app: one past the order's bound is verified,
        // not kept.
        const bool kept = KeptPayReturns::keep(m_orderNO, m_payResults, &unkept);
        if (inFlight->isFull()) {
            qWarning("movanta: a payment return is not verified now: %d returns wait for the pay service%s",
                PayReturnVerifications::kMaxWaiting,
                kept ? "; its kept copy is verified later" : ", and it is not kept");
            return;
        }
    }
    std::shared_ptr<PayReturnVerification> verification = inFlight->verify(
        {m_orderNO, m_payResults}, this, [this](PayReturnVerification* answered) { signVerifyRespond(answered); },
        PayReturnVerifications::Turn::InTurn, unkept);
    m_latest = verification.get();
    m_asked.push_back({verification, m_orderNO, m_attempt});
    // Failed at once, before it was held here to be heard.
    if (verification->isAnswered())
        signVerifyRespond(verification.get());
}

QUrl MVTPayAlipay::handOffURL(const QString& signedString)
{
    // The return scheme: the last scheme of the last URL type the application declares.
    const QVariantList types = BundleInfo::objectForInfoDictionaryKey(QStringLiteral("CFBundleURLTypes")).toList();
    const QVariantList schemes
        = types.isEmpty() ? QVariantList() : types.last().toMap().value(QStringLiteral("CFBundleURLSchemes")).toList();
    const QJsonObject order{{QStringLiteral("dataString"), signedString},
        {QStringLiteral("fromAppUrlScheme"), schemes.isEmpty() ? QString() : schemes.last().toString()},
        {QStringLiteral("requestType"), kReturnHost}};
    // The whole JSON is one query value, so the signed string's "&", "=", "+" and "/" arrive
    // as they were signed.
    const QString json = QString::fromUtf8(QJsonDocument(order).toJson(QJsonDocument::Compact));
    return QUrl(QStringLiteral("alipay://alipayclient/?") + StringExt::encodeString(json), QUrl::StrictMode);
}

int MVTPayAlipay::openAlipay(const QString& signedString)
{
    if (signedString.isEmpty())
        return UnusableData;
    const QUrl url = handOffURL(signedString);
    if (!url.isValid())
        return UnusableData;
    if (!UrlOpener::canOpenURL(url))
        return NoPayApp;
    return UrlOpener::openURL(url) ? Paid : NoPayApp;
}

void MVTPayAlipay::payRespond(const QVariantMap& userInfo)
{
    const QUrl url = userInfo.value(kURLKey).toUrl();
    if (url.host().compare(kReturnHost, Qt::CaseInsensitive) != 0)
        return;
    m_payResults = url;
    m_awaitsReturn = false;
    verify();
}

void MVTPayAlipay::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    // Each verification answers the driver through its own return (signVerifyRespond).
    if (requestCode == kSignRequestCode && data == m_signGetter.get())
        signGetRespond(resultCode);
}

void MVTPayAlipay::signGetRespond(int resultCode)
{
    if (resultCode != MVTResult::Success) {
        report(TransferFailed);
        return;
    }
    if (!m_signGetter->success()) {
        report(SignRefused);
        return;
    }
    const int opened = openAlipay(m_signGetter->data());
    // Handed over: the attempt now waits for the payment app's return.
    if (opened == Paid)
        m_awaitsReturn = true;
    else
        report(opened);
}

void MVTPayAlipay::signVerifyRespond(PayReturnVerification* verification)
{
    const auto found = std::find_if(m_asked.begin(), m_asked.end(),
        [verification](const Asked& asked) { return asked.verification.get() == verification; });
    if (found == m_asked.end())
        return;
    Asked answered = std::move(*found);
    m_asked.erase(found);

    // Only the latest return of this attempt is told, as a single return's always was: the
    // others, and every return of an earlier attempt or order, settle their kept copies
    // quietly. A payment of the order being paid is the exception: it is told, once, whichever
    // of its returns proved it.
    const bool thisAttempt = answered.attempt == m_attempt;
    // Read for the order being paid: for no known order, whichever order the service names.
    const int code = verificationCode(verification->resultCode(), verification->signVerify(), m_orderNO);
    bool told = false;
    if (code == Paid && (thisAttempt || !m_orderNO.isEmpty())) {
        const QString paid = verification->signVerify().orderNO();
        told = !m_toldPaid.contains(paid);
        m_toldPaid.insert(paid);
    } else if (thisAttempt && verification == m_latest) {
        // Once the order is told paid, a later return's refusal or lost answer says nothing new.
        told = m_orderNO.isEmpty() ? m_toldPaid.isEmpty() : !m_toldPaid.contains(m_orderNO);
    }
    if (!told)
        return;
    m_lastAnswered = std::move(answered.verification);
    tell(code, &m_lastAnswered->signVerify());
}

int MVTPayAlipay::settleVerification(
    int resultCode, const MVTSignVerify& verify, const QString& orderNO, const QUrl& returned)
{
    const int code = verificationCode(resultCode, verify, orderNO);
    if (code != OutcomeUnknown)
        KeptPayReturns::settle(returned);
    return code;
}

int MVTPayAlipay::verificationCode(int resultCode, const MVTSignVerify& verify, const QString& orderNO)
{
    // The user has been through the payment app by now: without the service's word the order
    // may well be paid, whether the verification went out or not.
    if (resultCode != MVTResult::Success || !verify.isAnswered())
        return OutcomeUnknown;
    // A return verified for another order than the one being paid does not pay this one.
    const bool ours = orderNO.isEmpty() || verify.orderNO() == orderNO;
    return verify.success() && ours ? Paid : NotConfirmed;
}

void MVTPayAlipay::report(int code)
{
    tell(code, nullptr);
}

void MVTPayAlipay::tell(int code, const MVTSignVerify* verify)
{
    if (m_didPayFinished && m_receiver)
        m_didPayFinished(code, verify);
}
