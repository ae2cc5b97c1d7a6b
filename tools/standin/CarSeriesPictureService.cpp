/*
 * Serves a list of photos for a car series and the photos themselves, without storing either.
 * Number of photos and body colour are both computed from the series id, so the list and the later
 * photo requests agree without shared state. The list writes "sid" and "n" into each address, and
 * the photo handler reads them back and checks them against the same count.
 */
#include "CarSeriesPictureService.h"

#include "CarPhotoPainter.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

const QString CarSeriesPictureService::kListPath = QStringLiteral("/database/api/series_pic.php");
const QString CarSeriesPictureService::kPhotoPath = QStringLiteral("/database/pic/series_photo.png");

namespace
{
// The order follows CarPhotoPainter::View, because the photo number "n" picks both the caption
// here and the view to paint.
const char* const kCaptions[CarPhotoPainter::kViewCount]
    = {"外观 左前45度", "外观 正侧", "外观 正后", "内饰 中控台", "内饰 座椅"};

// The series' body colour, one of a few showroom colours.
QColor bodyColour(int seriesId)
{
    static const QColor colours[] = {QColor(196, 32, 38), QColor(28, 74, 150), QColor(236, 236, 236),
        QColor(40, 40, 44), QColor(150, 154, 160), QColor(230, 160, 30)};
    // The id must not be negative, or the index would be wrong; photo() ensures this by its range
    // check. Series 17 gives 17 % 6 = 5, the last colour.
    return colours[seriesId % (sizeof(colours) / sizeof(colours[0]))];
}

// The series id of a query, or 0 when it names none.
int seriesIdOf(const StandinRequest& request)
{
    bool ok = false;
    const int id = request.queryValue(QStringLiteral("sid")).toInt(&ok);
    return ok && id > 0 ? id : 0;
}
} // namespace

void CarSeriesPictureService::registerRoutes(StandinServer& server)
{
    const QString message = QStringLiteral("message");
    server.route(kListPath, message, this, &CarSeriesPictureService::photoList);
    server.route(kPhotoPath, message, this, &CarSeriesPictureService::photo);
}

int CarSeriesPictureService::photoCount(int seriesId)
{
    if (seriesId < 1 || seriesId % 10 == 0)
        return 0;
    // The remainder is 0 to 2, so the count stays within the five views: series 12 has 3 photos,
    // series 17 has 5.
    return 3 + seriesId % 3;
}

StandinReply CarSeriesPictureService::photoList(const StandinRequest& request) const
{
    const int seriesId = seriesIdOf(request);
    if (seriesId == 0)
        return StandinReply::refusal(QStringLiteral("message"), QStringLiteral("没有这个车系"));
    QJsonArray photos;
    for (int n = 0; n < photoCount(seriesId); ++n) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("sid"), QString::number(seriesId));
        query.addQueryItem(QStringLiteral("n"), QString::number(n));
        photos.append(QJsonObject{{QStringLiteral("title"), QString::fromUtf8(kCaptions[n])},
            {QStringLiteral("url"), request.baseUrl + kPhotoPath + QLatin1Char('?') + query.toString()}});
    }
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), photos}});
}

StandinReply CarSeriesPictureService::photo(const StandinRequest& request) const
{
    const int seriesId = seriesIdOf(request);
    bool ok = false;
    const int n = request.queryValue(QStringLiteral("n")).toInt(&ok);
    // A missing or bad "sid" becomes series 0, whose count is 0, so this check turns down every
    // "n" for it too.
    if (!ok || n < 0 || n >= photoCount(seriesId))
        return StandinReply::notFound();
    return StandinReply::png(CarPhotoPainter::paintPng(static_cast<CarPhotoPainter::View>(n), bodyColour(seriesId)));
}
