/*
 * Answers requests for car pictures by taking the car id and width out of the path, looking the
 * car up in the market and painting it at most once per size. The same pattern serves as route and
 * as parser, so both accept the same names.
 */
#include "CarPictureService.h"

#include "CarPicturePainter.h"
#include "QuoteMarket.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QRegularExpression>

namespace
{
// "/car_pic/<car id>_90.jpg" or "_150.jpg", also under "vlm/".
const QRegularExpression& pictureName()
{
    // At most nine digits keep the id within an int: 999999999 is below 2147483647.
    static const QRegularExpression name(QStringLiteral("^/car_pic/(?:vlm/)?(\\d{1,9})_(90|150)\\.jpg$"));
    return name;
}
} // namespace

CarPictureService::CarPictureService(const QuoteMarket& market)
    : m_market(market)
{
}

void CarPictureService::registerRoutes(StandinServer& server)
{
    server.routeMatching(QStringLiteral("/car_pic/"), pictureName(), StandinReply::notFound(),
        [this](const StandinRequest& request) { return picture(request); });
}

StandinReply CarPictureService::picture(const StandinRequest& request)
{
    const QRegularExpressionMatch match = pictureName().match(request.path);
    if (!match.hasMatch())
        return StandinReply::notFound();
    const QuoteMarket::CarModel* car = m_market.carById(match.captured(1).toInt());
    if (!car)
        return StandinReply::notFound();
    const int width = match.captured(2).toInt() == kLargeWidth ? kLargeWidth : kSmallWidth;
    // The width is part of the key, so the two sizes of a car are kept apart.
    const QString key = QStringLiteral("%1_%2").arg(car->carId).arg(width);
    auto found = m_drawn.constFind(key);
    if (found == m_drawn.constEnd())
        found = m_drawn.insert(key, CarPicturePainter::paintJpeg(car->body, car->grade, width));
    return StandinReply::jpeg(*found);
}
