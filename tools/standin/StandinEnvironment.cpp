#include "StandinEnvironment.h"

#include "StandinServer.h"

#include "platform/base/AppConfig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

// A host setting missing from this list is given the plain address by variables.
QStringList StandinEnvironment::secureHosts()
{
    return {QStringLiteral("host.account"), QStringLiteral("host.orders"), QStringLiteral("host.pay"),
        QStringLiteral("host.interface"), QStringLiteral("host.overseasSecure"), QStringLiteral("host.chauffeur"),
        QStringLiteral("host.feedback"), QStringLiteral("host.statistics"), QStringLiteral("host.googleGeocode"),
        QStringLiteral("host.googleDirections"), QStringLiteral("host.nominatim"), QStringLiteral("host.osrmDriving"),
        QStringLiteral("host.osrmFoot"), QStringLiteral("host.otp"), QStringLiteral("host.overpass")};
}

QList<QPair<QString, QString>> StandinEnvironment::variables(const QString& baseUrl, const QString& tlsBaseUrl)
{
    QFile file(QStringLiteral(":/settings.json"));
    // Without the settings the list is empty, the certificate entry included.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
    QList<QPair<QString, QString>> variables;
    // QJsonObject hands out its keys sorted, which gives the list its order.
    for (const QString& key : settings.keys()) {
        if (!key.startsWith(QLatin1String("host.")))
            continue;
        // Most hosts are base addresses; a bare host name (the reachability probe)
        // gets the stand-in's host name alone.
        const bool address = settings.value(key).toString().contains(QLatin1String("://"));
        const QString base = secureHosts().contains(key) ? tlsBaseUrl : baseUrl;
        variables.append({AppConfig::environmentName(key), address ? base : QUrl(baseUrl).host()});
    }
    variables.append(
        {AppConfig::environmentName(QStringLiteral("net.trustedCertificates")), StandinServer::certificatePath()});
    return variables;
}

QStringList StandinEnvironment::exportLines(const QString& baseUrl, const QString& tlsBaseUrl)
{
    QStringList lines;
    // The two-argument arg fills both places in one pass, so a "%1" inside a value stays as it is.
    for (const auto& [name, value] : variables(baseUrl, tlsBaseUrl))
        lines.append(QStringLiteral("export %1=%2").arg(name, value));
    return lines;
}
