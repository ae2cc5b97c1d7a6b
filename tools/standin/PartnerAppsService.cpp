#include "PartnerAppsService.h"

#include "StandinRequest.h"
#include "StandinServer.h"

namespace
{

struct PartnerApp {
    const char* name;
    const char* colour;
    const char* line;
};

// Sample applications of our own making, each with a coloured tile for its icon.
const PartnerApp kApps[] = {
    {"行程助手", "#2f8fdd", "机票、酒店、租车行程一处查看，出发前自动提醒。"},
    {"航班动态", "#f08c1a", "实时起降、延误与登机口变更，接机不再白等。"},
    {"城市公交", "#3aa655", "全国三百余城公交线路与到站时间。"},
    {"天气早知道", "#8a5cc7", "目的地七日天气，自驾出行好安排。"},
};

} // namespace

void PartnerAppsService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/parners_ios.htm"), QStringLiteral("message"), this, &PartnerAppsService::page);
}

StandinReply PartnerAppsService::page(const StandinRequest&) const
{
    QString items;
    for (const PartnerApp& app : kApps) {
        const QString name = QString::fromUtf8(app.name);
        items += QStringLiteral("<li><span class=\"icon\" style=\"background:%1\">%2</span>"
                                "<span class=\"text\"><b>%3</b><br>%4</span><a href=\"#\">免费下载</a></li>")
                     .arg(QString::fromLatin1(app.colour), name.left(1), name, QString::fromUtf8(app.line));
    }
    const QString page = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=320\"><title>精品软件推荐</title><style>"
        "body{font-family:sans-serif;margin:0;background:#f2f2f2;color:#333}"
        "h3{margin:0;padding:10px 12px;font-size:15px;background:#fff;border-bottom:1px solid #ddd}"
        "ul{list-style:none;margin:0;padding:0}"
        "li{display:flex;align-items:center;background:#fff;padding:10px 12px;border-bottom:1px solid #e5e5e5}"
        ".icon{width:44px;height:44px;border-radius:9px;color:#fff;font-size:22px;line-height:44px;"
        "text-align:center;flex:none}"
        ".text{flex:1;margin:0 10px;font-size:12px;color:#777}.text b{font-size:14px;color:#333}"
        "a{font-size:12px;color:#fff;background:#f08c1a;border-radius:4px;padding:5px 8px;text-decoration:none}"
        "</style></head><body><h3>精品软件推荐</h3><ul>%1</ul></body></html>")
                             .arg(items);
    return StandinReply::html(page.toUtf8());
}
