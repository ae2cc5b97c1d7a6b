#pragma once

#include "QuoteConditions.h"
#include "QuotePrice.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

// The invented domestic rental market the stand-in quotes from: a dozen firms and the
// three booking channels (the platform "VLM", Top1 and Avis), some sixty car models, and
// stores in ten cities, all drawn from fixed tables and a fixed hash, so every run quotes
// the same. It turns conditions into quotes and quotes into the replies' JSON.
class QuoteMarket
{
public:
    static constexpr int kDefaultCarModels = 62;
    static QString platformCode() { return QStringLiteral("VLM"); }

    struct Discount {
        int id = 0;
        QString card; // the card id that earns it
        double rate = 1;
        QString title;
        QString content;
    };
    struct Firm {
        QString code;
        int id = 0;
        QString pinyin;
        QString catalogueKey;
        QString chinese;
        QString shortName;
        double rateFactor = 1;
        int coverage = 0; // share of the car models it has, in percent
        bool late = false; // quotes only once a real-time search asked it
        int serviceFee = 0;
        int oneWayFee = 0;
        int otherShopFee = 0;
        int doorFee = 0;
        int mileage = 0;
        QString phone;
        QList<Discount> discounts;
        QList<QPair<QString, int>> otherCosts;
        bool extraServices = false;
    };
    struct CarModel {
        int carId = 0;
        int seriesId = 0;
        int brandId = 0;
        QString brand;
        QString name;
        QString displacement;
        QString grear; // "AT" or "MT"
        QString body; // "2", "3", "SUV" or "MPV"
        int year = 0;
        int seats = 0;
        int grade = 0; // 0 entry to 3 luxury
        // "5", "7" or "Other", as the seats filter names them.
        QString seatKey() const;
        QString title() const;
    };
    struct City {
        QString id;
        QString name;
        QString areaCode;
        double x = 0;
        double y = 0;
        double priceFactor = 1;
    };
    struct Store {
        const Firm* firm = nullptr;
        QString id; // unique within its firm only
        QString cityId;
        QString name;
        QString address;
        QString phone;
        QString open;
        QString close;
        double x = 0; // GCJ-02
        double y = 0;
        // The local firm behind a store of the platform.
        int supplierId = 0;
        QString supplier;
        double supplierFactor = 1;
        QString key() const;
    };
    struct Quote {
        const Firm* firm = nullptr;
        const CarModel* car = nullptr;
        QString cityId;
        QList<const Store*> stores;
        QList<const Store*> returnStores; // in the return city, for a one-way rental
        QuotePrice price;
        const Discount* discount = nullptr;
        int level = 0;
        int supplierId = 0;
        QString supplier;
        // Describes the quote, so that its detail needs no session.
        QString selfDriveId() const;
    };
    struct QuotedCar {
        const CarModel* car = nullptr;
        QList<Quote> quotes; // cheapest first
    };
    struct Result {
        QList<QuotedCar> cars; // by their cheapest quote
        QList<const Firm*> quoting;
        QList<const Firm*> waiting; // late firms that have not answered yet
        int quoteCount = 0;
        const City* city = nullptr; // where the cars are picked up
        // The store that only the quote of a car not priced yet names (see addZeroTotalQuote).
        std::shared_ptr<const Store> newCarStore;
    };

    // The fixed hash every table of the stand-in is drawn with, the same in every run.
    static quint32 fixedHash(const QString& text);

    explicit QuoteMarket(int carModelCount = kDefaultCarModels);
    QuoteMarket(const QuoteMarket&) = delete;
    QuoteMarket& operator=(const QuoteMarket&) = delete;

    const QList<Firm>& firms() const { return m_firms; }
    const QList<CarModel>& cars() const { return m_cars; }
    const QList<City>& cities() const { return m_cities; }
    const QList<Store>& stores() const { return m_stores; }
    const City* cityById(const QString& id) const;
    const City* cityByName(const QString& name) const;
    QList<const Store*> storesOf(const Firm* firm, const QString& cityId) const;
    // The firms' discount of that id, or nothing.
    const Discount* discountById(int id) const;
    const CarModel* carById(int carId) const;

    // fresh: a real-time search of these conditions has run, so the late firms quote too.
    Result search(const QuoteConditions& conditions, bool fresh) const;
    bool admits(const QuoteConditions& conditions, const CarModel& car) const;
    // Turns the dearest car that one firm alone quotes into a car the firm has not priced yet:
    // its quote's total and sums are 0, it comes last, and it is shown at a store of the firm's
    // that quotes nothing else, besides the firm's stores that have it. Nothing when no car
    // has a single quote.
    static void addZeroTotalQuote(Result& result);
    // The quote a firm gives for a car, or nothing when it has none in that city or
    // cannot take it back in the return city. discountId -1 picks the best the cards earn.
    std::optional<Quote> quote(
        const Firm& firm, const CarModel& car, const QuoteConditions& conditions, int discountId = -1) const;
    // The quote a "sdi" names, under the detail's conditions.
    std::optional<Quote> quoteForId(
        const QString& selfDriveId, const QuoteConditions& conditions, int discountId) const;

    // A list page's "data": counters, companies, shops and cars. first adds the firms that
    // have not answered yet; pictureBase is where the platform's car pictures live.
    QJsonObject pageData(const Result& result, int page, int perPage, bool first, const QString& pictureBase) const;
    QJsonObject quoteJson(const Quote& quote, int quoteCount, const QString& pictureBase) const;
    QJsonObject detailData(const Quote& quote) const;
    // "data" of the filter catalogue: companies with levels and the card groups; codeLength
    // above a key's length pads each firm's key to that many characters.
    QJsonObject catalogue(int codeLength = 0) const;
    // A firm's catalogue key as a catalogue of codeLength writes it.
    static QString catalogueCode(const QString& key, int codeLength);
    // The levels that name firms by codes of codeLength, under the firms' own keys.
    void readCatalogueCodes(QuoteConditions& conditions, int codeLength) const;

private:
    void buildFirms();
    void buildCars(int count);
    void buildCities();
    void buildStores();
    // The shops a first page lists that no quote names: a store just opened, without quotes
    // yet, and two waiting for their coordinates (0, 0).
    static void addShopsWithoutQuotes(const Result& result, QJsonObject& shops);
    bool carries(const Firm& firm, const CarModel& car) const;
    bool stocks(const Store& store, const CarModel& car) const;
    double baseRate(const CarModel& car) const;
    const Firm* firmByCode(const QString& code) const;

    QList<Firm> m_firms;
    QList<CarModel> m_cars;
    QList<City> m_cities;
    QList<Store> m_stores;
};
