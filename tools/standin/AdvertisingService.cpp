/*
 * Builds a fixed set of promotion banners in the constructor and serves them as a JSON list, as
 * PNG pictures and as small HTML pages. A banner's place in m_banners, counted from one, is its
 * number in both kinds of path, so the list, the routes and the lookup by path rest on the same
 * order. The list is complete before registerRoutes counts it and does not change afterwards.
 */
#include "AdvertisingService.h"

#include "BannerPainter.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace
{

const QString kPicturePath = QStringLiteral("/images/ad/ad%1.png");
const QString kPagePath = QStringLiteral("/activity/ad/ad%1.html");

} // namespace

AdvertisingService::AdvertisingService()
{
    struct Design {
        const char* title;
        const char* headline;
        const char* subline;
        int flag;
        QColor from;
        QColor to;
    };
    const Design designs[] = {
        {"新用户自驾首单立减50元", "首单立减50元", "自驾租车 · 全国200多个城市", 20, QColor(255, 122, 36),
            QColor(240, 64, 48)},
        {"接机服务8折起", "接机服务8折起", "专业司机 · 航班延误免费等候", 31, QColor(38, 132, 222),
            QColor(24, 78, 170)},
        {"境外租车 全球万家门店", "境外租车", "美国 · 澳洲 · 欧洲 中文预订", 40, QColor(26, 170, 140),
            QColor(16, 110, 120)},
        {"婚庆用车 豪华车队", "婚庆豪华车队", "奔驰 · 宝马 · 奥迪 头车任选", 33, QColor(214, 58, 112),
            QColor(150, 30, 90)},
    };
    for (const Design& design : designs) {
        const QString headline = QString::fromUtf8(design.headline);
        const QString subline = QString::fromUtf8(design.subline);
        // The values follow the order of the fields in Banner, so the two must be changed
        // together. The picture carries the headline, while the longer title goes to the list and
        // the page's title.
        m_banners.append({QString::fromUtf8(design.title), headline, subline, design.flag,
            BannerPainter::paintPng(headline, subline, design.from, design.to)});
    }
}

void AdvertisingService::registerRoutes(StandinServer& server)
{
    const QString message = QStringLiteral("message");
    server.route(QStringLiteral("/Interface/AdPictureForMobile.php"), message, this, &AdvertisingService::pictureList);
    // With four designs this registers ad1 to ad4, each as a picture and as a page; a new design
    // gets its routes without a change here.
    for (int i = 1; i <= m_banners.size(); ++i) {
        server.route(kPicturePath.arg(i), message, this, &AdvertisingService::picture);
        server.route(kPagePath.arg(i), message, this, &AdvertisingService::landingPage);
    }
}

StandinReply AdvertisingService::pictureList(const StandinRequest& request) const
{
    QJsonArray pictures;
    for (int i = 1; i <= m_banners.size(); ++i) {
        pictures.append(QJsonObject{{QStringLiteral("title"), m_banners.at(i - 1).title},
            {QStringLiteral("picURL"), request.baseUrl + kPicturePath.arg(i)},
            {QStringLiteral("linkURL"), request.baseUrl + kPagePath.arg(i)}});
    }
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), pictures}});
}

// The pointer leads into m_banners and stays valid because nothing alters that list after
// construction.
const AdvertisingService::Banner* AdvertisingService::bannerOf(const QString& path) const
{
    static const QRegularExpression number(QStringLiteral("ad(\\d+)\\.(png|html)$"));
    // A path ending in ad3.png captures 3 and gives index 2. A path that does not match captures
    // nothing, which converts to 0 and gives index -1, so it ends as null, as do ad0 and numbers
    // past the list.
    const int index = number.match(path).captured(1).toInt() - 1;
    return index >= 0 && index < m_banners.size() ? &m_banners.at(index) : nullptr;
}

StandinReply AdvertisingService::picture(const StandinRequest& request) const
{
    const Banner* banner = bannerOf(request.path);
    return banner ? StandinReply::png(banner->png) : StandinReply::notFound();
}

// The three texts are filled in by a single arg call, so a percent marker inside one of them would
// not be replaced by the next; the flag then takes the marker that is left.
StandinReply AdvertisingService::landingPage(const StandinRequest& request) const
{
    const Banner* banner = bannerOf(request.path);
    if (!banner)
        return StandinReply::notFound();
    // The app adds the "movanta" object after the page has loaded, so the button looks
    // it up only when tapped.
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                        "<meta name=\"viewport\" content=\"width=320\"><title>%1</title></head>"
                                        "<body style=\"font-family:sans-serif;margin:16px\"><h2>%2</h2><p>%3</p>"
                                        "<p>活动时间：即日起至月底，数量有限，先到先得。</p>"
                                        "<button id=\"go\" style=\"width:100%;height:44px;font-size:18px\" "
                                        "onclick=\"return movanta.onRedirect(%4, '')\">立即预订</button>"
                                        "</body></html>")
                             .arg(banner->title, banner->headline, banner->subline)
                             .arg(banner->flag);
    return StandinReply::html(page.toUtf8());
}
