#include "orders/MVTURLHandler.h"

#include "core/foundation/AppObjectContainer.h"
#include "core/push/MTStatusBarOverlayHelper.h"
#include "orders/GotoOrderVC.h"
#include "orders/models/MVTPayAlipay.h"
#include "orders/models/MVTSignVerify.h"
#include "orders/models/PayReturnCheck.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/NextFrame.h"

#include <QCoreApplication>
#include <QStringList>

const char* const MVTURLHandler::kOpenURLNotification = "MVTURLHandlerOpenURL";
const char* const MVTURLHandler::kURLKey = "kURL";
const char* const MVTURLHandler::kToldPaidKey = "MVTURLHandlerToldPaid";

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
    driver->setDidPayFinishedVerified(driver, [](int code, const MVTSignVerify* verify) {
        if (code == MVTPayAlipay::Paid && verify)
            tellPaid(*verify);
    });
    driver->verify();
}

void MVTURLHandler::tellPaid(const MVTSignVerify& verify)
{
    // The notice keeps the order of its own verification, whatever is verified later.
    const QString sn = verify.orderNO();
    // Once per order in a run, whichever return proved it and whoever heard it: the launch's
    // driver and the start's check may both hear one verification, or two returns of the order.
    AppObjectContainer* container = AppObjectContainer::current();
    const QString toldKey = QString::fromLatin1(kToldPaidKey);
    QStringList told = container ? container->objectForKey(toldKey).toStringList() : QStringList();
    if (told.contains(sn))
        return;
    if (container) {
        told.append(sn);
        container->setObjectForKey(told, toldKey);
    }
    qInfo("movanta: the payment of order %s is told on the status bar", qUtf8Printable(sn));
    const bool opens = verify.orderChannel() != QLatin1String("w");
    MTStatusBarOverlayHelper::sharedInstance()->postOverlayMessageOnTap(
        QStringLiteral("%1 订单支付成功，点击查看详情").arg(sn), [sn, opens] {
            if (opens)
                GotoOrderVC::gotoVC(sn);
        });
}

void MVTURLHandler::verifyKeptReturns()
{
    const QList<KeptPayReturns::Return> returns = KeptPayReturns::all();
    if (returns.isEmpty())
        return;
    // The application's for the run: it goes once every return has been answered for.
    auto* check = new PayReturnCheck(returns, QCoreApplication::instance());
    check->setVerified([](const KeptPayReturns::Return&, int code, const MVTSignVerify& verify) {
        if (code == MVTPayAlipay::Paid)
            tellPaid(verify);
    });
    check->setFinished([check] { check->deleteLater(); });
    // Read now, before a return that starts this run is kept; sent once the first frame is up.
    NextFrame::perform(check, [check] { check->start(); });
}
