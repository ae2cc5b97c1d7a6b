#include "platform/net/NetworkAccess.h"

#include "platform/net/CookieStore.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace
{

QPointer<QNetworkAccessManager>& managerSlot()
{
    static QPointer<QNetworkAccessManager> slot;
    return slot;
}

} // namespace

QNetworkAccessManager* NetworkAccess::manager()
{
    QPointer<QNetworkAccessManager>& slot = managerSlot();
    if (!slot) {
        // Parented to the application so it goes away with the event loop it needs.
        slot = new QNetworkAccessManager(QCoreApplication::instance());
        slot->setCookieJar(new CookieStore(slot));
        slot->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return slot;
}

CookieStore* NetworkAccess::cookieStore()
{
    return static_cast<CookieStore*>(manager()->cookieJar());
}
