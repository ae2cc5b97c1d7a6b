/*
 * Answers car searches and picture requests for the overseas rental, keeping its state in memory.
 * list() checks the places first and then the times, takes the next clid and stores the query
 * under it. carOf() later builds the same cars again from that query, so no car lists are stored.
 * picture() paints an image the first time its path is asked for and serves the kept bytes
 * afterwards.
 */
#include "OverseasCarService.h"

#include "CarPicturePainter.h"
#include "OverseasCarMarket.h"
#include "OverseasPlaces.h"
#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"
#include "SupplierLogoPainter.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

#include <iterator>

namespace
{

// "/upimg/small/<body>_<grade>.jpg" and "/upimg/big/<site>.png".
const QRegularExpression& overseasCarServicePictureName()
{
    // Static, so the pattern is compiled once. Group 1 is the body and group 2 the grade of a car;
    // group 3 is the site of a logo and stays empty for a car picture.
    static const QRegularExpression name(
        QStringLiteral("^/upimg/(?:small/(2|3|SUV|MPV)_([0-3])\\.jpg|big/([a-z]{2})\\.png)$"));
    return name;
}

QDateTime moment(const StandinRequest& request, const char* day, const char* time)
{
    // A missing or malformed part gives an invalid QDateTime, which list() checks before it
    // compares the times.
    return QDateTime::fromString(
        request.queryValue(QString::fromLatin1(day)) + QLatin1Char(' ') + request.queryValue(QString::fromLatin1(time)),
        QStringLiteral("yyyy-MM-dd HH:mm"));
}

int intValue(const StandinRequest& request, const char* key)
{
    // Text that is not a number reads as 0.
    return request.queryValue(QString::fromLatin1(key)).toInt();
}

QJsonObject listData(int clid, const QJsonArray& cars)
{
    return QJsonObject{
        {"success", true}, {"data", QJsonObject{{"car_count", cars.size()}, {"clid", clid}, {"car_list_arr", cars}}}};
}

} // namespace

// The configuration is held by reference, so it must outlive the service.
OverseasCarService::OverseasCarService(const StandinConfig& config)
    : m_config(config)
{
}

void OverseasCarService::registerRoutes(StandinServer& server)
{
    // The handlers capture this, so the service must stay alive and at the same address while the
    // server can call them.
    server.route(QStringLiteral("/mobile/list.php"), QStringLiteral("message"),
        [this](const StandinRequest& request) { return list(request); });
    server.routeMatching(QStringLiteral("/upimg/"), overseasCarServicePictureName(), StandinReply::notFound(),
        [this](const StandinRequest& request) { return picture(request); });
}

StandinReply OverseasCarService::refusal(const QString& text)
{
    return StandinReply::refusal(QStringLiteral("message"), text);
}

StandinReply OverseasCarService::list(const StandinRequest& request)
{
    // The places are compared by pointer: the pick-up point must lead to the very City entry that
    // the city id gave, and the region must be that city's country.
    const OverseasPlaces::City* city = OverseasPlaces::findCity(intValue(request, "city"));
    const int pickup = intValue(request, "pickup");
    if (!city || city->country != intValue(request, "region") || OverseasPlaces::cityOfPoint(pickup) != city)
        return refusal(QStringLiteral("没有找到这个取车点"));
    const int returnCountry = intValue(request, "dropoff_region");
    const OverseasPlaces::City* returnCity = OverseasPlaces::findCity(intValue(request, "dropoff_city"));
    // The return point is looked up by its name, whereas the pick-up point comes as an id.
    if (!returnCity || returnCity->country != returnCountry
        || !OverseasPlaces::pointNamed(*returnCity, request.queryValue(QStringLiteral("dropoff"))))
        return refusal(QStringLiteral("没有找到这个还车点"));
    if (!OverseasPlaces::returnAllowed(pickup, returnCountry))
        return refusal(QStringLiteral("这个取车点不能在该国家还车"));
    const QDateTime from = moment(request, "from_date_0", "from_date_1");
    const QDateTime to = moment(request, "to_date_0", "to_date_1");
    // Compares dates without the hour, so a pick-up earlier today passes.
    if (!from.isValid() || !to.isValid() || from.date() < m_config.today())
        return refusal(QStringLiteral("取车时间已过，请重新选择"));
    // Equal times are refused as well, which keeps the day count at 1 or more.
    if (to <= from)
        return refusal(QStringLiteral("还车时间必须晚于取车时间"));
    const int days = daysBetween(from, to);
    // Taken after the last refusal, so a refused search uses up no number.
    const int clid = m_nextClid++;
    m_searches.insert(clid, request.query);
    QJsonArray cars
        = city->place.id == kCityWithoutCars ? QJsonArray() : OverseasCarMarket::carsIn(city->place.id, days);
    // Puts a text that is no number and a negative price into the first two cars; a shorter list
    // gets as many as it has cars. at() returns a copy, so each changed car has to be written back
    // with replace().
    if (m_config.writesUnreadablePrices(request.path)) {
        const QJsonValue unreadable[] = {QStringLiteral("NaN"), -850};
        for (int i = 0; i < int(std::size(unreadable)) && i < cars.size(); ++i) {
            QJsonObject car = cars.at(i).toObject();
            car.insert(QStringLiteral("base_price_rmb"), unreadable[i]);
            cars.replace(i, car);
        }
    }
    return StandinReply::json(listData(clid, cars));
}

int OverseasCarService::daysBetween(const QDateTime& from, const QDateTime& to)
{
    // Rounds up in whole numbers: exactly three days are 259200 seconds and give 3, one minute
    // more gives 4.
    return int((from.secsTo(to) + 86399) / 86400);
}

QJsonObject OverseasCarService::carOf(int clid, int carId) const
{
    const auto search = m_searches.constFind(clid);
    if (search == m_searches.constEnd())
        return QJsonObject();
    StandinRequest request;
    request.query = *search;
    const OverseasPlaces::City* city = OverseasPlaces::findCity(intValue(request, "city"));
    // Repeats the rule of list(); without it an id could match a car the search did not offer.
    if (!city || city->place.id == kCityWithoutCars)
        return QJsonObject();
    const int days
        = daysBetween(moment(request, "from_date_0", "from_date_1"), moment(request, "to_date_0", "to_date_1"));
    // Works because carsIn() gives equal results for equal city and days.
    for (const QJsonValue& car : OverseasCarMarket::carsIn(city->place.id, days)) {
        if (car.toObject().value(QStringLiteral("id")).toInt() == carId)
            return car.toObject();
    }
    return QJsonObject();
}

StandinReply OverseasCarService::picture(const StandinRequest& request)
{
    const QRegularExpressionMatch match = overseasCarServicePictureName().match(request.path);
    if (!match.hasMatch())
        return StandinReply::notFound();
    const QString site = match.captured(3);
    // The pattern lets any two small letters through, so an unknown site is turned away here,
    // before anything is painted or kept.
    if (!site.isEmpty() && OverseasCarMarket::supplierOf(site).isEmpty())
        return StandinReply::notFound();
    auto found = m_drawn.constFind(request.path);
    if (found == m_drawn.constEnd()) {
        const QByteArray bytes = site.isEmpty()
            ? CarPicturePainter::paintJpeg(match.captured(1), match.captured(2).toInt(), 90)
            : SupplierLogoPainter::paintPng(
                OverseasCarMarket::supplierOf(site), QColor(OverseasCarMarket::logoColorOf(site)));
        // insert() returns the iterator to the new entry, so the reply below reads the same way
        // for a fresh and a kept picture.
        found = m_drawn.insert(request.path, bytes);
    }
    return site.isEmpty() ? StandinReply::jpeg(*found) : StandinReply::png(*found);
}

QByteArray OverseasCarService::listBody(int carCount)
{
    // Uses the fixed first clid and five days, so it touches no search state.
    return QJsonDocument(listData(kFirstClid, OverseasCarMarket::manyCars(carCount, 5))).toJson(QJsonDocument::Compact);
}
