#include "StandinEnvironment.h"

#include "platform/base/AppConfig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

QList<QPair<QString, QString>> StandinEnvironment::variables(const QString& baseUrl)
{
    QFile file(QStringLiteral(":/settings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
    QList<QPair<QString, QString>> variables;
    for (const QString& key : settings.keys()) {
        if (!key.startsWith(QLatin1String("host.")))
            continue;
        // Most hosts are base addresses; a bare host name (the reachability probe)
        // gets the stand-in's host name alone.
        const bool address = settings.value(key).toString().contains(QLatin1String("://"));
        variables.append({AppConfig::environmentName(key), address ? baseUrl : QUrl(baseUrl).host()});
    }
    return variables;
}

QStringList StandinEnvironment::exportLines(const QString& baseUrl)
{
    QStringList lines;
    for (const auto& [name, value] : variables(baseUrl))
        lines.append(QStringLiteral("export %1=%2").arg(name, value));
    return lines;
}
