#include "orders/MVTURLHandler.h"

#include "core/push/MTStatusBarOverlayHelper.h"
#include "orders/GotoOrderVC.h"
#include "orders/models/MVTPayAlipay.h"
#include "orders/models/MVTSignVerify.h"
#include "platform/base/NotificationCenter.h"

const char* const MVTURLHandler::kOpenURLNotification = "MVTURLHandlerOpenURL";
const char* const MVTURLHandler::kURLKey = "kURL";

bool MVTURLHandler::compareHost(const QString& host, const QString& string)
{
    return host.compare(string, Qt::CaseInsensitive) == 0;
}

bool MVTURLHandler::couldHandleURL(const QUrl& url)
{
    if (!compareHost(url.host(), QStringLiteral("SafePay")))
        return false;
    handleURLHostAlipay(url);
    return true;
}

bool MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(
    UIApplication* application, const QUrl& url, const QString& sourceApplication, const QVariant& annotation)
{
    (void)application;
    (void)sourceApplication;
    (void)annotation;
    if (!couldHandleURL(url))
        return false;
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kOpenURLNotification), QVariant(),
        {{QString::fromLatin1(kURLKey), QVariant::fromValue(url)}});
    return true;
}

void MVTURLHandler::handleURLHostAlipay(const QUrl& url)
{
    if (MVTPayAlipay::hasSingleton())
        return;
    MVTPayAlipay* driver = MVTPayAlipay::sharedInstance();
    // No attempt of this run is waiting: whatever order the service verifies is the one paid.
    driver->setOrderNO(QString());
    driver->setOrderChannel(QString());
    driver->setPayResults(url);
    driver->setDidPayFinished(driver, [driver](int code) {
        if (code != MVTPayAlipay::Paid || !driver->signVerify())
            return;
        // The notice keeps the order of its own verification, whatever is verified later.
        const QString sn = driver->signVerify()->orderNO();
        const bool opens = driver->signVerify()->orderChannel() != QLatin1String("w");
        MTStatusBarOverlayHelper::sharedInstance()->postOverlayMessageOnTap(
            QStringLiteral("%1 订单支付成功，点击查看详情").arg(sn), [sn, opens] {
                if (opens)
                    GotoOrderVC::gotoVC(sn);
            });
    });
    driver->verify();
}
