#include "DomesticCityService.h"

#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

namespace
{

struct City {
    const char* id;
    const char* name;
    char letter;
    bool hot;
};

const City kCities[] = {
    {"1", "北京", 'B', true},
    {"2", "上海", 'S', true},
    {"3", "广州", 'G', true},
    {"4", "深圳", 'S', true},
    {"5", "成都", 'C', true},
    {"6", "杭州", 'H', true},
    {"7", "西安", 'X', true},
    {"8", "三亚", 'S', true},
    {"9", "厦门", 'X', true},
    {"10", "昆明", 'K', true},
    {"11", "重庆", 'C', true},
    {"12", "南京", 'N', true},
    {"13", "天津", 'T', false},
    {"14", "武汉", 'W', false},
    {"15", "长沙", 'C', false},
    {"16", "青岛", 'Q', false},
    {"17", "大连", 'D', false},
    {"18", "沈阳", 'S', false},
    {"19", "哈尔滨", 'H', false},
    {"20", "长春", 'C', false},
    {"21", "济南", 'J', false},
    {"22", "郑州", 'Z', false},
    {"23", "苏州", 'S', false},
    {"24", "无锡", 'W', false},
    {"25", "宁波", 'N', false},
    {"26", "福州", 'F', false},
    {"27", "合肥", 'H', false},
    {"28", "南昌", 'N', false},
    {"29", "南宁", 'N', false},
    {"30", "桂林", 'G', false},
    {"31", "贵阳", 'G', false},
    {"32", "海口", 'H', false},
    {"33", "兰州", 'L', false},
    {"34", "乌鲁木齐", 'W', false},
    {"35", "拉萨", 'L', false},
    {"36", "丽江", 'L', false},
    {"37", "大理", 'D', false},
    {"38", "石家庄", 'S', false},
    {"39", "太原", 'T', false},
    {"40", "呼和浩特", 'H', false},
    {"41", "银川", 'Y', false},
    {"42", "西宁", 'X', false},
    {"43", "珠海", 'Z', false},
    {"44", "东莞", 'D', false},
    {"45", "佛山", 'F', false},
    {"46", "温州", 'W', false},
    {"47", "烟台", 'Y', false},
};

QByteArray quoted(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Written by hand rather than through QJsonObject, which sorts keys: the app's copy of
// this list is scanned for a city's name immediately followed by its id.
QByteArray entryText(const City& city)
{
    return "{\"n\":" + quoted(QString::fromUtf8(city.name)) + ",\"i\":" + quoted(QString::fromLatin1(city.id))
        + ",\"f\":\"" + QByteArray(1, city.letter) + "\"}";
}

QByteArray groupText(const QByteArray& key, const QList<QByteArray>& entries)
{
    return "\"" + key + "\":[" + entries.join(',') + "]";
}

} // namespace

void DomesticCityService::registerRoutes(StandinServer& server)
{
    server.route(
        QStringLiteral("/Interface/Cities.php"), QStringLiteral("message"), this, &DomesticCityService::cities);
}

StandinReply DomesticCityService::cities(const StandinRequest&) const
{
    QList<QByteArray> hot;
    QMap<char, QList<QByteArray>> byLetter;
    for (const City& city : kCities) {
        if (city.hot)
            hot.append(entryText(city));
        byLetter[city.letter].append(entryText(city));
    }
    QList<QByteArray> groups{groupText("Hot", hot)};
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        groups.append(groupText(QByteArray(1, it.key()), it.value()));
    return StandinReply::jsonText("{\"success\":true,\"data\":{" + groups.join(',') + "}}");
}
