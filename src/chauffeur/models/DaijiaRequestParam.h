#pragma once

#include "places/models/HolidayDate.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// The conditions of one chauffeur search: the service type, the city and places, the date,
// days or main-car colour, the page and the filter choices, and the query of the quote list
// and real-time search made of them. One instance is shared by the quote list, the car quote
// page and the order form (hold it by std::shared_ptr); it is never copied.
class DaijiaRequestParam
{
public:
    // init: empty id lists, page 1.
    DaijiaRequestParam();

    // The pick-up time as chosen on the form; the order form reads their integer values.
    QString hour() const { return m_hour; }
    void setHour(const QString& hour) { m_hour = hour; }
    QString minute() const { return m_minute; }
    void setMinute(const QString& minute) { m_minute = minute; }
    // Id lists, used where the matching filter text is empty.
    QStringList grears() const { return m_grears; }
    void setGrears(const QStringList& ids) { m_grears = ids; }
    QStringList seats() const { return m_seats; }
    void setSeats(const QStringList& ids) { m_seats = ids; }
    QStringList brands() const { return m_brands; }
    void setBrands(const QStringList& ids) { m_brands = ids; }
    QStringList prices() const { return m_prices; }
    void setPrices(const QStringList& ranges) { m_prices = ranges; }
    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }
    // Copied from the list model after each page; no request sends it.
    QString session() const { return m_session; }
    void setSession(const QString& session) { m_session = session; }

    // The filter texts the list sets from the filter set: comma-joined keys or values.
    QString grearsParam() const { return m_grearsParam; }
    void setGrearsParam(const QString& text) { m_grearsParam = text; }
    QString compartmentParam() const { return m_compartmentParam; }
    void setCompartmentParam(const QString& text) { m_compartmentParam = text; }
    QString seatsParam() const { return m_seatsParam; }
    void setSeatsParam(const QString& text) { m_seatsParam = text; }
    QString gradeParam() const { return m_gradeParam; }
    void setGradeParam(const QString& text) { m_gradeParam = text; }
    QString brandsParam() const { return m_brandsParam; }
    void setBrandsParam(const QString& text) { m_brandsParam = text; }
    QString pricesParam() const { return m_pricesParam; }
    void setPricesParam(const QString& text) { m_pricesParam = text; }

    // "4" daily hire, "6" airport pick-up, "7" airport drop-off, "8" wedding cars.
    QString daijiaTyId() const { return m_daijiaTyId; }
    void setDaijiaTyId(const QString& id) { m_daijiaTyId = id; }
    // "yyyy-MM-dd", a blank and the form's time text.
    QString daijiaDate() const { return m_daijiaDate; }
    void setDaijiaDate(const QString& date) { m_daijiaDate = date; }
    int daijiaCityPointId() const { return m_daijiaCityPointId; }
    void setDaijiaCityPointId(int id) { m_daijiaCityPointId = id; }
    QString daijiaCityId() const { return m_daijiaCityId; }
    void setDaijiaCityId(const QString& id) { m_daijiaCityId = id; }
    QString daijiaDay() const { return m_daijiaDay; }
    void setDaijiaDay(const QString& days) { m_daijiaDay = days; }
    // 0: any colour.
    int daijiaColorId() const { return m_daijiaColorId; }
    void setDaijiaColorId(int id) { m_daijiaColorId = id; }
    // The airport's city ("6": where the trip starts, "7": where it ends).
    int isRentCityId() const { return m_isRentCityId; }
    void setIsRentCityId(int id) { m_isRentCityId = id; }
    int isRentCityAirId() const { return m_isRentCityAirId; }
    void setIsRentCityAirId(int id) { m_isRentCityAirId = id; }
    // The other city of an airport trip ("6": the destination, "7": the place of pick-up).
    int isRetunCityId() const { return m_isRetunCityId; }
    void setIsRetunCityId(int id) { m_isRetunCityId = id; }
    int isRetunCityPointId() const { return m_isRetunCityPointId; }
    void setIsRetunCityPointId(int id) { m_isRetunCityPointId = id; }
    int isRentCityPointId() const { return m_isRentCityPointId; }
    void setIsRentCityPointId(int id) { m_isRentCityPointId = id; }
    int isRetunCityAirId() const { return m_isRetunCityAirId; }
    void setIsRetunCityAirId(int id) { m_isRetunCityAirId = id; }
    // The pick-up day, shared with the order form, which replaces it when the user picks another.
    std::shared_ptr<HolidayDate> selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const std::shared_ptr<HolidayDate>& date) { m_selectedDate = date; }

    void firstPage() { m_page = 1; }
    void nextPage() { ++m_page; }
    void addGrear(int grear);
    void addSeat(int seat);
    void addBrand(int brand);
    void addPrice(const QString& range);
    void clearGrears() { m_grears.clear(); }
    void clearSeats() { m_seats.clear(); }
    void clearBrands() { m_brands.clear(); }
    void clearPrices() { m_prices.clear(); }
    void clearAll();

    // The filter text when it is not empty, else the list joined with ",", else nothing.
    QString obtainGrearsParam() const;
    QString obtainSeatsParam() const;
    QString obtainBrandsParam() const;
    QString obtainPricesParam() const;

    // The number's decimal text under the key, except for 0.
    static void setIntValue(int value, const QString& key, QVariantMap& dictionary);
    // The number's decimal text under the key, 0 included.
    static void setColorIntValue(int value, const QString& key, QVariantMap& dictionary);
    // The text under the key when text and key are not empty.
    static void setValue(const QString& value, const QString& key, QVariantMap& dictionary);

    // The keys of the service type, then the filter keys.
    QVariantMap daiJiaListParamDict() const;
    // "?key=value&..." of that dictionary, every key and value percent-encoded.
    QString realDaiJiaParamStr() const;

private:
    QString m_hour;
    QString m_minute;
    QStringList m_grears;
    QStringList m_seats;
    QStringList m_brands;
    QStringList m_prices;
    int m_page = 1;
    QString m_session;
    QString m_grearsParam;
    QString m_compartmentParam;
    QString m_seatsParam;
    QString m_gradeParam;
    QString m_brandsParam;
    QString m_pricesParam;
    QString m_daijiaTyId;
    QString m_daijiaDate;
    int m_daijiaCityPointId = 0;
    QString m_daijiaCityId;
    QString m_daijiaDay;
    int m_daijiaColorId = 0;
    int m_isRentCityId = 0;
    int m_isRentCityAirId = 0;
    int m_isRetunCityId = 0;
    int m_isRetunCityPointId = 0;
    int m_isRentCityPointId = 0;
    int m_isRetunCityAirId = 0;
    std::shared_ptr<HolidayDate> m_selectedDate;
};
