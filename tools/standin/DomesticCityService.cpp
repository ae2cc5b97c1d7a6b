/*
 * Serves the bundled city list as its resource holds it, and derives a name-to-id table from the
 * same bytes.
 */
#include "DomesticCityService.h"

#include "StandinServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void DomesticCityService::registerRoutes(StandinServer& server)
{
    server.route(
        QStringLiteral("/Interface/Cities.php"), QStringLiteral("message"), this, &DomesticCityService::cities);
}

StandinReply DomesticCityService::cities(const StandinRequest&) const
{
    return StandinReply::jsonText(cityList());
}

// Reads the resource anew on each call and gives empty bytes if it cannot be opened, which leaves
// cityIds() with an empty table.
QByteArray DomesticCityService::cityList()
{
    QFile file(QStringLiteral(":/cities.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// A name listed in several groups is inserted again each time, and the last group's id stays.
QHash<QString, QString> DomesticCityService::cityIds()
{
    QHash<QString, QString> ids;
    const QJsonObject groups = QJsonDocument::fromJson(cityList()).object().value(QStringLiteral("data")).toObject();
    for (const QJsonValue& group : groups) {
        for (const QJsonValue& city : group.toArray())
            ids.insert(city[QStringLiteral("n")].toString(), city[QStringLiteral("i")].toString());
    }
    return ids;
}
