#include "CarPictureService.h"

#include "CarPicturePainter.h"
#include "QuoteMarket.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QRegularExpression>

CarPictureService::CarPictureService(const QuoteMarket& market)
    : m_market(market)
{
}

void CarPictureService::registerRoutes(StandinServer& server)
{
    server.routePrefix(QStringLiteral("/car_pic/"), QStringLiteral("message"),
        [this](const StandinRequest& request) { return picture(request); });
}

StandinReply CarPictureService::picture(const StandinRequest& request)
{
    static const QRegularExpression name(QStringLiteral("^/car_pic/(?:vlm/)?(\\d{1,9})_(90|150)\\.jpg$"));
    const QRegularExpressionMatch match = name.match(request.path);
    if (!match.hasMatch())
        return StandinReply::notFound();
    const QuoteMarket::CarModel* car = m_market.carById(match.captured(1).toInt());
    if (!car)
        return StandinReply::notFound();
    const int width = match.captured(2).toInt() == kLargeWidth ? kLargeWidth : kSmallWidth;
    const QString key = QStringLiteral("%1_%2").arg(car->carId).arg(width);
    auto found = m_drawn.constFind(key);
    if (found == m_drawn.constEnd())
        found = m_drawn.insert(key, CarPicturePainter::paintJpeg(car->body, car->grade, width));
    return StandinReply::jpeg(*found);
}
