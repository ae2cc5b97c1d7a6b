#include "StandinEnvironment.h"

#include "platform/base/AppConfig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

QStringList StandinEnvironment::exportLines(const QString& baseUrl)
{
    QFile file(QStringLiteral(":/settings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
    QStringList lines;
    for (const QString& key : settings.keys()) {
        if (!key.startsWith(QLatin1String("host.")))
            continue;
        // Most hosts are base addresses; a bare host name (the reachability probe)
        // gets the stand-in's host name alone.
        const bool address = settings.value(key).toString().contains(QLatin1String("://"));
        const QString value = address ? baseUrl : QUrl(baseUrl).host();
        lines.append(QStringLiteral("export %1=%2").arg(AppConfig::environmentName(key), value));
    }
    return lines;
}
