#include "platform/net/NetworkAccess.h"

#include "platform/base/AppConfig.h"
#include "platform/net/CookieStore.h"
#include "platform/net/IdleClosingAccessManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace
{

QPointer<IdleClosingAccessManager>& managerSlot()
{
    static QPointer<IdleClosingAccessManager> slot;
    return slot;
}

} // namespace

IdleClosingAccessManager* NetworkAccess::manager()
{
    QPointer<IdleClosingAccessManager>& slot = managerSlot();
    if (!slot) {
        // Parented to the application so it goes away with the event loop it needs.
        slot = new IdleClosingAccessManager(QCoreApplication::instance());
        slot->setCookieJar(new CookieStore(slot));
        slot->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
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
