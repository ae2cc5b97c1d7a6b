#include "orders/models/MVTPayAlipay.h"

#include "core/foundation/AppObjectContainer.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "orders/models/KeptPayReturns.h"
#include "platform/base/BundleInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/UrlOpener.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

const char* const MVTPayAlipay::kSingletonKey = "MVTPayAlipaySingleton";

namespace
{
const QString kOpenURLNotification = QStringLiteral("MVTURLHandlerOpenURL");
const QString kURLKey = QStringLiteral("kURL");
const QString kReturnHost = QStringLiteral("SafePay");

} // namespace

MVTPayAlipay::MVTPayAlipay(QObject* parent)
    : QObject(parent)
{
    NotificationCenter::defaultCenter().addObserver(
        this, kOpenURLNotification, [this](const QVariant&, const QVariantMap& userInfo) { payRespond(userInfo); });
    markSingleton();
}

MVTPayAlipay* MVTPayAlipay::sharedInstance()
{
    // Everything runs on the UI thread, so the check is the once-only guard; the application
    // object keeps the driver to the end of the process.
    static QPointer<MVTPayAlipay> instance;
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
    m_receiver = receiver;
    m_didPayFinished = receiver ? std::move(didPayFinished) : Callback();
}

void MVTPayAlipay::pay()
{
    ++m_attempt;
    m_awaitsReturn = false;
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
    // Kept until the service has answered for it: a lost answer may hide a payment taken. Any
    // program may open a return into the app: one past the order's bound is sent, not kept.
    KeptPayReturns::keep(m_orderNO, m_payResults);
    m_signVerify.renew(this);
    m_signVerify->setRequestCode(kVerifyRequestCode);
    m_signVerify->setSign(m_payResults.query(QUrl::FullyEncoded));
    m_signVerify->load();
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
    if (requestCode == kSignRequestCode && data == m_signGetter.get())
        signGetRespond(resultCode);
    else if (requestCode == kVerifyRequestCode && data == m_signVerify.get())
        signVerifyRespond(resultCode);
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

void MVTPayAlipay::signVerifyRespond(int resultCode)
{
    report(settleVerification(resultCode, *m_signVerify.get(), m_orderNO, m_payResults));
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
    if (m_didPayFinished && m_receiver)
        m_didPayFinished(code);
}
