#include "platform/net/NetworkAccess.h"

#include "platform/base/AppConfig.h"
#include "platform/net/CookieStore.h"
#include "platform/net/IdleClosingAccessManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <utility>

namespace
{

QPointer<IdleClosingAccessManager>& managerSlot()
{
    static QPointer<IdleClosingAccessManager> slot;
    return slot;
}

QList<QPointer<QNetworkAccessManager>>& endingManagers()
{
    static QList<QPointer<QNetworkAccessManager>> managers;
    return managers;
}

void deleteEndingManagers()
{
    for (const QPointer<QNetworkAccessManager>& manager : std::exchange(endingManagers(), {}))
        delete manager.data();
}

} // namespace

IdleClosingAccessManager* NetworkAccess::manager()
{
    QPointer<IdleClosingAccessManager>& slot = managerSlot();
    if (!slot) {
        slot = new IdleClosingAccessManager(QCoreApplication::instance());
        slot->setCookieJar(new CookieStore(slot));
        slot->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        endWithApplication(slot);
    }
    return slot;
}

CookieStore* NetworkAccess::cookieStore()
{
    return static_cast<CookieStore*>(manager()->cookieJar());
}

QSslConfiguration NetworkAccess::sslConfiguration()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> extra = trustedCertificates();
    if (!extra.isEmpty())
        config.addCaCertificates(extra);
    return config;
}

// A manager's connection thread holds its TLS connections. Ending it once the application's
// object is half gone, as one of its children, makes Qt set its TLS back end up again with no
// application, which it reports on the error output of every program that made a secure
// request (the payment app's lands in the app's log). Post routines run while it stands.
void NetworkAccess::endWithApplication(QNetworkAccessManager* manager)
{
    if (endingManagers().isEmpty())
        qAddPostRoutine(deleteEndingManagers);
    endingManagers().append(manager);
}

QList<QSslCertificate> NetworkAccess::trustedCertificates()
{
    // The files are read again only when the setting changes, which tests do.
    static QString readFiles;
    static QList<QSslCertificate> extra;
    const QString files = AppConfig::value(QStringLiteral("net.trustedCertificates"));
    if (files != readFiles) {
        readFiles = files;
        extra.clear();
        for (const QString& path : files.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                qWarning("movanta: trusted certificate file %s cannot be read", qPrintable(path));
                continue;
            }
            extra += QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        }
    }
    return extra;
}
