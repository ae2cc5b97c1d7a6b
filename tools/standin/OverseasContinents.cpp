/*
 * Turns a flat table of countries into nested JSON, continent by group by list, and finds the
 * continent of a pick-up country from its zone. The two methods share no data: the first reads the
 * table here, the second the countries of OverseasPlaces. Both must use the same continent codes
 * for their results to fit together.
 */
#include "OverseasContinents.h"

#include "OverseasPlaces.h"

#include <QJsonArray>

namespace
{

struct Entry {
    const char* continent;
    const char* group;
    const char* cn;
    const char* en;
};

// A "Hot" country stands a second time under its letter, the first of its name in pinyin, such as
// R for 日本. Rows of one group appear in the reply in the order they have here.
const Entry kEntries[] = {
    {"asia", "Hot", "日本", "Japan"},
    {"asia", "Hot", "泰国", "Thailand"},
    {"asia", "H", "韩国", "South Korea"},
    {"asia", "M", "马来西亚", "Malaysia"},
    {"asia", "R", "日本", "Japan"},
    {"asia", "T", "泰国", "Thailand"},
    {"asia", "X", "新加坡", "Singapore"},
    {"asia", "Y", "印度尼西亚", "Indonesia"},
    {"africa", "Hot", "南非", "South Africa"},
    {"africa", "A", "埃及", "Egypt"},
    {"africa", "M", "摩洛哥", "Morocco"},
    {"africa", "N", "南非", "South Africa"},
    {"africa", "N", "纳米比亚", "Namibia"},
    {"europe", "Hot", "德国", "Germany"},
    {"europe", "Hot", "法国", "France"},
    {"europe", "A", "奥地利", "Austria"},
    {"europe", "B", "比利时", "Belgium"},
    {"europe", "D", "德国", "Germany"},
    {"europe", "F", "法国", "France"},
    {"europe", "H", "荷兰", "Netherlands"},
    {"europe", "R", "瑞士", "Switzerland"},
    {"europe", "X", "西班牙", "Spain"},
    {"europe", "Y", "意大利", "Italy"},
    {"europe", "Y", "英国", "United Kingdom"},
    {"oceania", "Hot", "澳大利亚", "Australia"},
    {"oceania", "A", "澳大利亚", "Australia"},
    {"oceania", "F", "斐济", "Fiji"},
    {"oceania", "X", "新西兰", "New Zealand"},
    {"north_america", "Hot", "美国", "United States"},
    {"north_america", "Hot", "加拿大", "Canada"},
    {"north_america", "J", "加拿大", "Canada"},
    {"north_america", "M", "美国", "United States"},
    {"north_america", "M", "墨西哥", "Mexico"},
    {"south_america", "Hot", "巴西", "Brazil"},
    {"south_america", "A", "阿根廷", "Argentina"},
    {"south_america", "B", "巴西", "Brazil"},
    {"south_america", "Z", "智利", "Chile"},
};

} // namespace

QJsonObject OverseasContinents::continents()
{
    QJsonObject all;
    // QJsonObject keeps its keys sorted, so the order of continents and groups does not follow the
    // table; the lists inside do.
    for (const Entry& entry : kEntries) {
        const QString continent = QString::fromLatin1(entry.continent);
        const QString group = QString::fromLatin1(entry.group);
        // value() returns copies, and a missing key reads as an empty object or array. The first
        // row thus starts asia / Hot with one country and the second makes it two. Both inserts
        // below are needed, inner before outer, or the new country would be lost with the copies.
        QJsonObject groups = all.value(continent).toObject();
        QJsonArray list = groups.value(group).toArray();
        list.append(QJsonObject{
            {QStringLiteral("cn"), QString::fromUtf8(entry.cn)}, {QStringLiteral("en"), QString::fromUtf8(entry.en)}});
        groups.insert(group, list);
        all.insert(continent, groups);
    }
    return all;
}

QString OverseasContinents::continentOf(int countryId)
{
    const OverseasPlaces::Country* country = OverseasPlaces::findCountry(countryId);
    if (!country)
        return QString();
    // The zones of the region lists lie each within one continent.
    switch (country->zone) {
    // These codes must match the continent names in the table; a zone other than 1, 2 or 3 counts
    // as Asia.
    case 1:
        return QStringLiteral("north_america");
    case 2:
        return QStringLiteral("oceania");
    case 3:
        return QStringLiteral("europe");
    default:
        return QStringLiteral("asia");
    }
}
