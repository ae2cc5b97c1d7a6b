#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The cars abroad the stand-in rents out: a dozen models offered by four supplier sites
// ("tj", "ha", "ct" and "zx", which books as "ct"), each city with its own choice and prices.
// Every reply field the app reads comes in the shapes the real service sends: prices as texts
// on some sites and numbers on others, daily prices with fractions, a few models and
// gearboxes missing, offers, fuel rules and deposits on some cars only.
class OverseasCarMarket
{
public:
    static constexpr double kYuanPerDollar = 6.2;

    // The "car_list_arr" of a search in the city for that many days.
    static QJsonArray carsIn(int cityId, int days);
    // A list of that many cars (cities taken one after the other), for measuring readers.
    static QJsonArray manyCars(int count, int days);
    // The supplier of a site code, and the colour of its logo; none for an unknown code.
    static QString supplierOf(const QString& site);
    static QString logoColorOf(const QString& site);

private:
    static QJsonObject car(int cityId, int site, int row, int days);
};
