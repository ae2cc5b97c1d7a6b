#include "orders/MVTURLHandler.h"

#include "platform/base/NotificationCenter.h"

const char* const MVTURLHandler::kOpenURLNotification = "MVTURLHandlerOpenURL";
const char* const MVTURLHandler::kURLKey = "kURL";

// The pay driver that verifies the return does not exist yet; recognising the host is all
// there is to do here.
bool MVTURLHandler::couldHandleURL(const QUrl& url)
{
    return url.host().compare(QStringLiteral("SafePay"), Qt::CaseInsensitive) == 0;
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
