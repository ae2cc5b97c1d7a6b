#pragma once

#include "StandinReply.h"

#include <QList>
#include <QString>

class StandinServer;
struct StandinRequest;

// The cities of the chauffeur services and their districts, by service code "lt" ("4"
// daily chauffeur, "6" airport pick-up and the profile, "7" airport drop-off, "8" wedding
// cars), as domestic entries "i", "n", "f" grouped under their initials, the popular cities
// also under "Hot". Ids are the national division codes (上海 "310100", its 宝山区 "310113").
// An unknown code or city gets an empty list.
class ChauffeurCityService
{
public:
    struct District {
        QString id;
        QString name;
        QString letter;
    };
    struct City {
        QString id;
        QString name;
        QString letter;
        bool hot = false;
        QString codes; // the service codes that serve the city
        QList<District> districts;

        bool serves(const QString& code) const { return code.size() == 1 && codes.contains(code); }
        const District* district(const QString& districtId) const;
    };

    static const QList<City>& allCities();
    static const City* city(const QString& cityId);
    // The city a district belongs to: district ids are national codes, unique across cities.
    static const City* cityOfDistrict(const QString& districtId);

    void registerRoutes(StandinServer& server);

    StandinReply cities(const StandinRequest& request) const;
    StandinReply districts(const StandinRequest& request) const;
};
