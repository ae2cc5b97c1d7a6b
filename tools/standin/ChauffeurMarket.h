#pragma once

#include "ChauffeurCityService.h"
#include "QuoteMarket.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

struct StandinRequest;

// The invented chauffeur market: suppliers on the three booking channels (2 and 3 direct
// orders, 4 the booking platform), the car models of the self-drive market fit for a driver
// (its car pictures serve them too), the airports of the chauffeur cities and the wedding
// colours, all from fixed tables and a fixed hash. Every car model a city has is quoted by two
// to four suppliers, one of the booking platform and one of another channel among them: per day times the days, by the
// airport's distance to the district, or per wedding package with its secondary cars. A search made fresh by the
// real-time search is quoted at other prices and by the suppliers that answer only then.
class ChauffeurMarket
{
public:
    static constexpr int kPageSize = 10;
    // The places of a platform quote's number: up to 1,000 cities, 10,000 car models, 10
    // suppliers.
    static constexpr qint64 kPlatformCities = 1000;
    static constexpr qint64 kPlatformCars = 10000;
    static constexpr qint64 kPlatformSuppliers = 10;
    static constexpr qint64 kPlatformTypes = 10;

    struct Source {
        int id = 0;
        bool booking = false;
        QString name;
        QString mark;
    };
    struct Supplier {
        int id = 0;
        QString name;
        int source = 0;
        double factor = 1;
        bool late = false; // quotes only once a real-time search asked it
        bool meals = false;
        bool outOfTown = false;
        bool parking = false;
        bool tolls = false;
        bool fuel = false;
    };
    struct Airport {
        QString id;
        QString name;
        QString cityId;
    };
    struct Colour {
        QString id;
        QString name;
        int red = 0;
        int green = 0;
        int blue = 0;
    };
    struct Car {
        const QuoteMarket::CarModel* model = nullptr;
        QString type; // the body type filter's value: "1" 两厢 ... "5" 面包车
        QString compartments;
    };
    // What a search asks, read from a list or real-time query.
    struct Conditions {
        QString type; // "4", "6", "7" or "8"
        // The city served: of the daily hire or wedding, the airport's city on the airport trips.
        const ChauffeurCityService::City* city = nullptr;
        // "6": the destination; "7": where the car picks up; "4": the district, if any.
        const ChauffeurCityService::City* placeCity = nullptr;
        const ChauffeurCityService::District* district = nullptr;
        const Airport* airport = nullptr;
        const Colour* colour = nullptr; // "8"; none for any colour
        QDateTime time; // Beijing wall time, kept in UTC
        int days = 1;
        QStringList grears;
        QStringList seats;
        QStringList brands;
        QStringList prices;
        QStringList bodies;
        QStringList grades;

        // The search the query names, or nothing with the reason in refusal.
        static std::optional<Conditions> fromQuery(
            const ChauffeurMarket& market, const QString& type, const StandinRequest& request, QString* refusal);
        // The same search, whatever its filters and page: what a real-time search freshens.
        QString searchKey() const;
    };
    struct Quote {
        const Supplier* supplier = nullptr;
        const Car* car = nullptr;
        int price = 0;
        // What the whole hire includes; a daily hire's is its days' together.
        int hours = 0;
        int kilometres = 0;
        int days = 1;
        int extraHour = 0;
        int extraKilometre = 0;
        const Colour* colour = nullptr;
        const Car* secondary = nullptr;
        const Colour* secondaryColour = nullptr;
        int secondaryCount = 0;

        // An order speaks of each day: "lh" and "tm" are per day.
        int hoursPerDay() const { return hours / std::max(1, days); }
        int kilometresPerDay() const { return kilometres / std::max(1, days); }
    };
    struct QuotedCar {
        const Car* car = nullptr;
        QList<Quote> quotes; // cheapest first
    };
    struct Result {
        QList<QuotedCar> cars; // by their cheapest quote
        int quoteCount = 0;
        int supplierCount = 0;
        bool fresh = false;
    };

    // The car models come from the self-drive market, which must outlive this one.
    explicit ChauffeurMarket(const QuoteMarket& carModels, int carModelCount = 60);
    ChauffeurMarket(const ChauffeurMarket&) = delete;
    ChauffeurMarket& operator=(const ChauffeurMarket&) = delete;

    const QList<Car>& cars() const { return m_cars; }
    const QList<Supplier>& suppliers() const { return m_suppliers; }
    const QList<Source>& sources() const { return m_sources; }
    const QList<Airport>& airports() const { return m_airports; }
    const QList<Colour>& colours() const { return m_colours; }
    // The sample reply of the colour list, which the market's colours come from.
    static QString coloursSample() { return QStringLiteral("Interface/v120906/WeddingMainCarColor.php/reply.json"); }
    QList<const Airport*> airportsOf(const QString& cityId) const;
    const Airport* airport(const QString& id) const;
    const Colour* colour(const QString& id) const;

    Result search(const Conditions& conditions, bool fresh) const;
    // A quote's id in the lists names all its price follows from but the days of a daily hire,
    // so that the order and the re-check of an id price it as its list did. On the direct
    // channels a text: "type-supplier-car-city", an airport trip's airport and district after
    // it, and "-fresh" last on a quote of the real-time answer. On the booking platform, whose
    // order sends the id as an integer and names the trip itself, the number F T CCC RRRR S:
    // 1 for a real-time quote, the type, then the indexes of the city, the car and the supplier.
    QString quoteId(const Conditions& conditions, const Supplier& supplier, const Car& car, bool fresh) const;
    // What a quote id of the lists names, priced as its list quoted it: a daily hire for that
    // many days, a platform quote's airport trip between the airport and the district its order
    // names. Nothing for an id the market never made or a trip it cannot price.
    struct Named {
        Quote quote;
        Conditions trip; // the type, the city and, on an airport trip, where it goes
        bool fresh = false;
    };
    std::optional<Named> quoteNamed(const QString& quoteId, int days, const QString& airportId = QString(),
        const QString& districtId = QString()) const;
    // A list page's "data": counters, the search header, the tables and the groups.
    QJsonObject pageData(
        const Result& result, const Conditions& conditions, int page, int perPage, const QString& baseUrl) const;
    // A whole list reply, for measuring readers.
    QByteArray pageBody(const Conditions& conditions, bool fresh, int perPage) const;

private:
    // What an id names before its trip is priced; a text also an airport trip's ends.
    std::optional<Named> platformQuoteNamed(qint64 number) const;
    std::optional<Named> textQuoteNamed(const QString& quoteId, QString* airportId, QString* districtId) const;
    void buildCars(const QuoteMarket& carModels, int count);
    QList<const Supplier*> suppliersOf(const Car& car, const Conditions& conditions, bool fresh) const;
    Quote quote(const Supplier& supplier, const Car& car, const Conditions& conditions, bool fresh) const;
    bool admits(const Conditions& conditions, const Car& car) const;
    // Kilometres from the airport to the district of the trip.
    int distance(const Conditions& conditions) const;
    QJsonObject header(const Conditions& conditions) const;
    QJsonObject quoteJson(const Quote& quote, const Conditions& conditions, int quoteCount, bool fresh) const;
    QJsonObject carJson(const Car& car, const QString& baseUrl) const;

    QList<Car> m_cars;
    QList<Supplier> m_suppliers;
    QList<Source> m_sources;
    QList<Airport> m_airports;
    QList<Colour> m_colours;
};
