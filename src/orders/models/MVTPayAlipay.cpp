#include "orders/models/MVTPayAlipay.h"

#include "core/foundation/AppObjectContainer.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "orders/models/KeptPayReturns.h"
#include "orders/models/PayReturnVerification.h"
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

PayReturnVerification* MVTPayAlipay::verificationOf(const QUrl& url) const
{
    for (const auto& verification : m_verifications) {
        if (KeptPayReturns::isSame(verification->kept().url, url))
            return verification.get();
    }
    return nullptr;
}

QList<KeptPayReturns::Return> MVTPayAlipay::verifyingFor(const QString& orderNO) const
{
    QList<KeptPayReturns::Return> returns;
    for (const auto& verification : m_verifications) {
        if (!orderNO.isEmpty() && verification->kept().orderNO == orderNO)
            returns.append(verification->kept());
    }
    return returns;
}

void MVTPayAlipay::pay()
{
    ++m_attempt;
    m_awaitsReturn = false;
    // A new attempt is told afresh.
    m_toldPaid.clear();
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
    // once, and its answer is now the one told.
    if (PayReturnVerification* same = verificationOf(m_payResults)) {
        m_latest = same;
        return;
    }
    // Kept until the service has answered for it: a lost answer may hide a payment taken. Any
    // program may open a return into the app: one past the order's bound is verified, not kept.
    const char* unkept = nullptr;
    const bool kept = KeptPayReturns::keep(m_orderNO, m_payResults, &unkept);
    if (m_verifications.size() >= std::size_t{kMaxVerifying + kMaxWaiting}) {
        qWarning("movanta: a payment return is not verified now: %d returns wait for the pay service%s", kMaxWaiting,
            kept ? "; its kept copy is verified later" : ", and it is not kept");
        return;
    }
    auto verification = std::make_unique<PayReturnVerification>(KeptPayReturns::Return{m_orderNO, m_payResults});
    if (!kept)
        verification->setUnkept(unkept);
    connect(verification.get(), &PayReturnVerification::answered, this, &MVTPayAlipay::signVerifyRespond);
    m_latest = verification.get();
    m_verifications.push_back(std::move(verification));
    startWaiting();
}

void MVTPayAlipay::startWaiting()
{
    const std::size_t under = std::min<std::size_t>(m_verifications.size(), kMaxVerifying);
    for (std::size_t i = 0; i < under; ++i)
        m_verifications[i]->start();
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
    const auto found = std::find_if(m_verifications.begin(), m_verifications.end(),
        [verification](const auto& held) { return held.get() == verification; });
    if (found == m_verifications.end())
        return;
    std::unique_ptr<PayReturnVerification> answered = std::move(*found);
    m_verifications.erase(found);
    startWaiting();

    // Only the latest return's answer is told, as a single return's always was: the earlier
    // ones settle their kept copies quietly. A payment is the exception: the order it paid is
    // told, once, whichever of its returns proved it.
    int code = answered->code();
    // Paid, but for another order than the one now being paid (the return came under an
    // earlier attempt): it does not pay this one.
    if (code == Paid && !m_orderNO.isEmpty() && answered->signVerify().orderNO() != m_orderNO)
        code = NotConfirmed;
    bool told = answered.get() == m_latest;
    if (code == Paid) {
        const QString paid = answered->signVerify().orderNO();
        told = !m_toldPaid.contains(paid);
        m_toldPaid.insert(paid);
    }
    if (!told) {
        // Still inside its own answer.
        answered.release()->deleteLater();
        return;
    }
    if (m_lastAnswered)
        m_lastAnswered.release()->deleteLater();
    m_lastAnswered = std::move(answered);
    tell(code, &m_lastAnswered->signVerify());
}

int MVTPayAlipay::settleVerification(
    int resultCode, const MVTSignVerify& verify, const QString& orderNO, const QUrl& returned)
{
    // The user has been through the payment app by now: without the service's word the order
    // may well be paid, whether the verification went out or not.
    if (resultCode != MVTResult::Success || !verify.isAnswered())
        return OutcomeUnknown;
    KeptPayReturns::settle(returned);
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
