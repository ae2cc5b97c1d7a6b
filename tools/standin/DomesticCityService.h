#pragma once

#include "StandinReply.h"

#include <QHash>
#include <QString>

class StandinServer;
struct StandinRequest;

// The mainland cities of the self-drive search, grouped under "Hot" and their pinyin
// initials: the app's own fallback list (resources/cities.txt), so that the ids the app
// holds and the ids the stand-in's stores use are one set.
class DomesticCityService
{
public:
    void registerRoutes(StandinServer& server);

    StandinReply cities(const StandinRequest& request) const;

    // The list as served.
    static QByteArray cityList();
    // City name to id, from the same list.
    static QHash<QString, QString> cityIds();
};
