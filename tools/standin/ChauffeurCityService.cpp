#include "ChauffeurCityService.h"

#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace
{

struct City {
    const char* id;
    const char* name;
    const char* letter;
    bool hot;
    const char* codes; // the service codes that serve the city
    // District names with the initials of their pinyin: "东城区 D|西城区 X|...".
    const char* districts;
};

const City kCities[] = {
    {"1", "北京", "B", true, "4678",
        "东城区 D|西城区 X|朝阳区 C|海淀区 H|丰台区 F|石景山区 S|通州区 T|顺义区 S|昌平区 C|大兴区 D|房山区 F|"
        "门头沟区 M|怀柔区 H|平谷区 P|密云区 M|延庆区 Y"},
    {"2", "上海", "S", true, "4678",
        "黄浦区 H|徐汇区 X|长宁区 C|静安区 J|普陀区 P|虹口区 H|杨浦区 Y|闵行区 M|宝山区 B|嘉定区 J|浦东新区 P|"
        "金山区 J|松江区 S|青浦区 Q|奉贤区 F|崇明区 C"},
    {"3", "广州", "G", true, "4678",
        "越秀区 Y|荔湾区 L|海珠区 H|天河区 T|白云区 B|黄埔区 H|番禺区 P|花都区 H|南沙区 N|从化区 C|增城区 Z"},
    {"4", "深圳", "S", true, "4678",
        "福田区 F|罗湖区 L|南山区 N|盐田区 Y|宝安区 B|龙岗区 L|龙华区 L|坪山区 P|光明区 G"},
    {"5", "杭州", "H", true, "4678",
        "上城区 S|拱墅区 G|西湖区 X|滨江区 B|萧山区 X|余杭区 Y|临平区 L|钱塘区 Q|富阳区 F|临安区 L"},
    {"6", "成都", "C", true, "4678",
        "锦江区 J|青羊区 Q|金牛区 J|武侯区 W|成华区 C|龙泉驿区 L|青白江区 Q|新都区 X|温江区 W|双流区 S|郫都区 P"},
    {"7", "南京", "N", false, "4678",
        "玄武区 X|秦淮区 Q|建邺区 J|鼓楼区 G|浦口区 P|栖霞区 Q|雨花台区 Y|江宁区 J|六合区 L|溧水区 L|高淳区 G"},
    {"8", "西安", "X", false, "467",
        "新城区 X|碑林区 B|莲湖区 L|灞桥区 B|未央区 W|雁塔区 Y|阎良区 Y|临潼区 L|长安区 C|高陵区 G|鄠邑区 H"},
    {"9", "三亚", "S", false, "467", "海棠区 H|吉阳区 J|天涯区 T|崖州区 Y"},
    {"10", "厦门", "X", false, "467", "思明区 S|海沧区 H|湖里区 H|集美区 J|同安区 T|翔安区 X"},
    {"11", "天津", "T", false, "467",
        "和平区 H|河东区 H|河西区 H|南开区 N|河北区 H|红桥区 H|滨海新区 B|东丽区 D|西青区 X|津南区 J|北辰区 B"},
    {"12", "重庆", "C", false, "467",
        "渝中区 Y|江北区 J|沙坪坝区 S|九龙坡区 J|南岸区 N|渝北区 Y|巴南区 B|北碚区 B|大渡口区 D"},
    {"13", "武汉", "W", false, "4678",
        "江岸区 J|江汉区 J|硚口区 Q|汉阳区 H|武昌区 W|青山区 Q|洪山区 H|东西湖区 D|江夏区 J|黄陂区 H"},
    {"14", "昆明", "K", false, "467", "五华区 W|盘龙区 P|官渡区 G|西山区 X|呈贡区 C|晋宁区 J"},
};

bool serves(const City& city, const QString& code)
{
    return code.size() == 1 && QString::fromLatin1(city.codes).contains(code);
}

QJsonObject entry(const QString& id, const QString& name, const QString& letter)
{
    return {{QStringLiteral("i"), id}, {QStringLiteral("n"), name}, {QStringLiteral("f"), letter}};
}

void addTo(QJsonObject& groups, const QString& key, const QJsonObject& item)
{
    QJsonArray list = groups.value(key).toArray();
    list.append(item);
    groups.insert(key, list);
}

StandinReply listReply(const QJsonObject& groups)
{
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), groups}});
}

} // namespace

void ChauffeurCityService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/Interface/v120906/Cities.php"), QStringLiteral("message"), this,
        &ChauffeurCityService::cities);
    server.route(QStringLiteral("/Interface/v120906/Districts.php"), QStringLiteral("message"), this,
        &ChauffeurCityService::districts);
}

StandinReply ChauffeurCityService::cities(const StandinRequest& request) const
{
    const QString code = request.queryValue(QStringLiteral("lt"));
    QJsonObject groups;
    for (const City& city : kCities) {
        if (!serves(city, code))
            continue;
        const QJsonObject item
            = entry(QString::fromLatin1(city.id), QString::fromUtf8(city.name), QString::fromLatin1(city.letter));
        if (city.hot)
            addTo(groups, QStringLiteral("Hot"), item);
        addTo(groups, QString::fromLatin1(city.letter), item);
    }
    return listReply(groups);
}

StandinReply ChauffeurCityService::districts(const StandinRequest& request) const
{
    const QString code = request.queryValue(QStringLiteral("lt"));
    const QString cityId = request.queryValue(QStringLiteral("cid"));
    QJsonObject groups;
    for (const City& city : kCities) {
        if (QString::fromLatin1(city.id) != cityId || !serves(city, code))
            continue;
        const QStringList districts = QString::fromUtf8(city.districts).split(QLatin1Char('|'));
        for (int i = 0; i < districts.size(); ++i) {
            const QStringList parts = districts.at(i).split(QLatin1Char(' '));
            addTo(groups, parts.value(1),
                entry(QString::number(cityId.toInt() * 100 + i + 1), parts.value(0), parts.value(1)));
        }
    }
    return listReply(groups);
}
