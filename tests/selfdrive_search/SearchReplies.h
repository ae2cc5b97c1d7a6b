#pragma once

#include "LoopbackServer.h"
#include "SampleReplies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Replies of the search endpoints, as the screens' tests program them.
namespace SearchReplies
{

inline const QString kGo = QStringLiteral("/Interface/SelfDriveGo.php");
inline const QString kList = QStringLiteral("/Interface/SelfDriveList.php");
inline const QString kPage = QStringLiteral("/Interface/SelfDriveListPage.php");
inline const QString kFilters = QStringLiteral("/Interface/Filters.php");
inline const QString kActivity = QStringLiteral("/activity/v130423/Activity.php");

// Two firms with membership levels and one bank card group.
inline const QByteArray kCatalogue = SampleReplies::read(QStringLiteral("Interface/Filters.php/two-firms.json"));

// Page `page` of `pages` holding `cars` cars numbered from `first` (car id 1000 + n), one quote
// each, of a search that found `total` quotes in all (left out when undefined).
inline QByteArray listPage(int page, int pages, int cars, int first = 1, const QJsonValue& total = 25)
{
    QJsonArray list;
    for (int i = 0; i < cars; ++i) {
        const int n = first + i;
        list.append(QJsonArray{QJsonObject{{"sdi", QStringLiteral("q%1").arg(n)}, {"c", "A"}, {"cpi", 3},
            {"ci", 1000 + n}, {"cn", QStringLiteral("车型%1").arg(n)}, {"bn", QStringLiteral("大众")}, {"my", 2013},
            {"cr", "3"}, {"cg", "AT"}, {"cs", 5}, {"tp", 100 + n}, {"tc", 2}}});
    }
    QJsonObject data{{"cpc", 1}, {"cc", pages * 10}, {"tpg", pages}, {"cpg", page}, {"ppc", 10},
        {"c", QJsonObject{{"A", QJsonObject{{"cpy", "Apin"}, {"ccn", QStringLiteral("甲租车")}, {"ccsn", "甲"}}}}},
        {"st", QJsonObject{}}, {"s", list}};
    if (!total.isUndefined())
        data.insert("sc", total);
    return QJsonDocument(QJsonObject{{"success", 1}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// A first page that opens the server session.
inline LoopbackResponse firstPage(int pages, int cars, const QByteArray& session = "S1", int delayMs = 0)
{
    LoopbackResponse response = LoopbackResponse::json(listPage(1, pages, cars));
    response.headers.append({"Set-Cookie", "PHPSESSID=" + session + "; path=/"});
    response.delayMs = delayMs;
    return response;
}

inline LoopbackResponse refusedList(const QString& text)
{
    return LoopbackResponse::json(
        QJsonDocument(QJsonObject{{"success", 0}, {"data", text}}).toJson(QJsonDocument::Compact));
}

inline LoopbackResponse searched(int delayMs = 0)
{
    LoopbackResponse response = LoopbackResponse::json(R"({"success":1,"message":"已为您获取3家租车公司的实时报价"})");
    response.delayMs = delayMs;
    return response;
}

inline LoopbackResponse delayed(LoopbackResponse response, int delayMs)
{
    response.delayMs = delayMs;
    return response;
}

} // namespace SearchReplies
