#pragma once

#include <QList>
#include <QString>

#include <span>
#include <utility>

// The places abroad the stand-in knows: countries (each in a zone, within which a car may be
// returned in another country), their cities, and two points a city, its airport (id city x 10
// + 1) and a downtown store (+ 2). The region lists and the car search share them.
class OverseasPlaces
{
public:
    // Names, pinyin, initial and hot mark, as every list entry has them.
    struct Place {
        int id;
        const char* cn;
        const char* en;
        const char* pinyin;
        char letter;
        int hot;
    };
    struct Country {
        Place place;
        int zone;
    };
    struct City {
        Place place;
        int country;
        const char* airport;
        // The airport's point (WGS-84); the downtown store lies a few kilometres off.
        double latitude;
        double longitude;
    };

    static constexpr int kPointsPerCity = 2;
    static constexpr int kAirport = 1;
    static constexpr int kDowntown = 2;

    static std::span<const Country> countries();
    static std::span<const City> cities();
    static const Country* findCountry(int id);
    static const City* findCity(int id);
    // The city of a point id, or nothing when the id names no point.
    static const City* cityOfPoint(int pointId);
    static int pointId(const City& city, int which) { return city.place.id * 10 + which; }
    static QString pointNameCn(const City& city, int which);
    static QString pointNameEn(const City& city, int which);
    // The store's street address at a point, as the booking previews give it and the
    // geocoder finds it; none for an id that names no point.
    static QString pointAddress(int pointId);
    // Latitude and longitude (WGS-84) of the store at a point: the airport's, or the downtown
    // store's a few kilometres off; 0, 0 for an id that names no point.
    static std::pair<double, double> pointCoordinates(int pointId);
    // The point of the city with that English name (kAirport or kDowntown), or 0.
    static int pointNamed(const City& city, const QString& nameEn);
    // The countries a car picked up at the point may be returned in.
    static QList<const Country*> returnCountriesOf(int pointId);
    static bool returnAllowed(int pointId, int countryId);
};
