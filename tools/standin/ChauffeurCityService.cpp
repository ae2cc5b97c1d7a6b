/*
 * Holds a fixed table of cities and their districts and answers which of them serve a given
 * service code. The rows are compact text that is parsed once, on first use, into a list that then
 * stays unchanged for the life of the program. Both the web replies and the lookup functions read
 * that list, so their answers agree. The replies group entries by initial letter, as an object of
 * arrays.
 */
#include "ChauffeurCityService.h"

#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace
{

// One city as written in the table, before parsing. Names and districts are read as UTF-8, while
// ids, letters and codes are read as Latin-1 and should stay plain ASCII.
struct CityRow {
    const char* id;
    const char* name;
    const char* letter;
    bool hot;
    const char* codes;
    // Districts with the initials of their pinyin and their codes: "东城区 D 110101|...".
    const char* districts;
};

// The district text is split over several literals that the compiler joins, so each piece but the
// last must end in "|". Without it "110107" and the next district's name would run together and
// that next district would be lost. A "|" at the very end would add an empty district.
const CityRow kChauffeurCityServiceCities[] = {
    {"110100", "北京", "B", true, "4678",
        "东城区 D 110101|西城区 X 110102|朝阳区 C 110105|海淀区 H 110108|丰台区 F 110106|石景山区 S 110107|"
        "通州区 T 110112|顺义区 S 110113|昌平区 C 110114|大兴区 D 110115|房山区 F 110111|门头沟区 M 110109|"
        "怀柔区 H 110116|平谷区 P 110117|密云区 M 110118|延庆区 Y 110119"},
    {"310100", "上海", "S", true, "4678",
        "黄浦区 H 310101|徐汇区 X 310104|长宁区 C 310105|静安区 J 310106|普陀区 P 310107|虹口区 H 310109|"
        "杨浦区 Y 310110|闵行区 M 310112|宝山区 B 310113|嘉定区 J 310114|浦东新区 P 310115|金山区 J 310116|"
        "松江区 S 310117|青浦区 Q 310118|奉贤区 F 310120|崇明区 C 310151"},
    {"440100", "广州", "G", true, "4678",
        "越秀区 Y 440104|荔湾区 L 440103|海珠区 H 440105|天河区 T 440106|白云区 B 440111|黄埔区 H 440112|"
        "番禺区 P 440113|花都区 H 440114|南沙区 N 440115|从化区 C 440117|增城区 Z 440118"},
    {"440300", "深圳", "S", true, "4678",
        "福田区 F 440304|罗湖区 L 440303|南山区 N 440305|盐田区 Y 440308|宝安区 B 440306|龙岗区 L 440307|"
        "龙华区 L 440309|坪山区 P 440310|光明区 G 440311"},
    {"330100", "杭州", "H", true, "4678",
        "上城区 S 330102|拱墅区 G 330105|西湖区 X 330106|滨江区 B 330108|萧山区 X 330109|余杭区 Y 330110|"
        "临平区 L 330113|钱塘区 Q 330114|富阳区 F 330111|临安区 L 330112"},
    {"510100", "成都", "C", true, "4678",
        "锦江区 J 510104|青羊区 Q 510105|金牛区 J 510106|武侯区 W 510107|成华区 C 510108|龙泉驿区 L 510112|"
        "青白江区 Q 510113|新都区 X 510114|温江区 W 510115|双流区 S 510116|郫都区 P 510117"},
    {"320100", "南京", "N", false, "4678",
        "玄武区 X 320102|秦淮区 Q 320104|建邺区 J 320105|鼓楼区 G 320106|浦口区 P 320111|栖霞区 Q 320113|"
        "雨花台区 Y 320114|江宁区 J 320115|六合区 L 320116|溧水区 L 320117|高淳区 G 320118"},
    {"610100", "西安", "X", false, "467",
        "新城区 X 610102|碑林区 B 610103|莲湖区 L 610104|灞桥区 B 610111|未央区 W 610112|雁塔区 Y 610113|"
        "阎良区 Y 610114|临潼区 L 610115|长安区 C 610116|高陵区 G 610117|鄠邑区 H 610118"},
    {"460200", "三亚", "S", false, "467", "海棠区 H 460202|吉阳区 J 460203|天涯区 T 460204|崖州区 Y 460205"},
    {"350200", "厦门", "X", false, "467",
        "思明区 S 350203|海沧区 H 350205|湖里区 H 350206|集美区 J 350211|同安区 T 350212|翔安区 X 350213"},
    {"120100", "天津", "T", false, "467",
        "和平区 H 120101|河东区 H 120102|河西区 H 120103|南开区 N 120104|河北区 H 120105|红桥区 H 120106|"
        "滨海新区 B 120116|东丽区 D 120110|西青区 X 120111|津南区 J 120112|北辰区 B 120113"},
    {"500100", "重庆", "C", false, "467",
        "渝中区 Y 500103|江北区 J 500105|沙坪坝区 S 500106|九龙坡区 J 500107|南岸区 N 500108|渝北区 Y 500112|"
        "巴南区 B 500113|北碚区 B 500109|大渡口区 D 500104"},
    {"420100", "武汉", "W", false, "4678",
        "江岸区 J 420102|江汉区 J 420103|硚口区 Q 420104|汉阳区 H 420105|武昌区 W 420106|青山区 Q 420107|"
        "洪山区 H 420111|东西湖区 D 420112|江夏区 J 420115|黄陂区 H 420116"},
    {"530100", "昆明", "K", false, "467",
        "五华区 W 530102|盘龙区 P 530103|官渡区 G 530111|西山区 X 530112|呈贡区 C 530114|晋宁区 J 530115"},
};

// Cities and districts share this shape: id, name and initial.
QJsonObject entry(const QString& id, const QString& name, const QString& letter)
{
    return {{QStringLiteral("i"), id}, {QStringLiteral("n"), name}, {QStringLiteral("f"), letter}};
}

// The array read from the object is a copy, so it has to be put back after the append. A key not
// yet present reads as an empty array, which starts the group.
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

// The pointer leads into this city's own list and is valid only as long as the city is. An unknown
// id gives null.
const ChauffeurCityService::District* ChauffeurCityService::City::district(const QString& districtId) const
{
    for (const District& candidate : districts) {
        if (candidate.id == districtId)
            return &candidate;
    }
    return nullptr;
}

// The list is built on the first call and never changed afterwards, so the pointers that city()
// and cityOfDistrict() return stay valid while the program runs.
const QList<ChauffeurCityService::City>& ChauffeurCityService::allCities()
{
    static const QList<City> all = [] {
        QList<City> list;
        for (const CityRow& row : kChauffeurCityServiceCities) {
            City city{QString::fromLatin1(row.id), QString::fromUtf8(row.name), QString::fromLatin1(row.letter),
                row.hot, QString::fromLatin1(row.codes), {}};
            for (const QString& district : QString::fromUtf8(row.districts).split(QLatin1Char('|'))) {
                const QStringList parts = district.split(QLatin1Char(' '));
                // "东城区 D 110101" splits at the spaces into name, letter and id, and is stored as
                // id, name, letter. value() gives an empty string for a missing part instead of
                // failing.
                city.districts.append({parts.value(2), parts.value(0), parts.value(1)});
            }
            list.append(city);
        }
        return list;
    }();
    return all;
}

// Returns null for an unknown id, so callers have to test the result.
const ChauffeurCityService::City* ChauffeurCityService::city(const QString& cityId)
{
    for (const City& candidate : allCities()) {
        if (candidate.id == cityId)
            return &candidate;
    }
    return nullptr;
}

// Goes through the districts of each city in table order: "310115" leads to 上海. A district no city
// has gives null.
const ChauffeurCityService::City* ChauffeurCityService::cityOfDistrict(const QString& districtId)
{
    for (const City& candidate : allCities()) {
        if (candidate.district(districtId))
            return &candidate;
    }
    return nullptr;
}

void ChauffeurCityService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/Interface/v120906/Cities.php"), QStringLiteral("message"), this,
        &ChauffeurCityService::cities);
    server.route(QStringLiteral("/Interface/v120906/Districts.php"), QStringLiteral("message"), this,
        &ChauffeurCityService::districts);
}

// Lists the cities that serve the code in "lt". Within a group they keep the order of the table,
// and a letter without a matching city has no group.
StandinReply ChauffeurCityService::cities(const StandinRequest& request) const
{
    const QString code = request.queryValue(QStringLiteral("lt"));
    QJsonObject groups;
    for (const City& city : allCities()) {
        if (!city.serves(code))
            continue;
        const QJsonObject item = entry(city.id, city.name, city.letter);
        // A hot city appears twice, under "Hot" and under its letter: 北京 is in both "Hot" and "B".
        if (city.hot)
            addTo(groups, QStringLiteral("Hot"), item);
        addTo(groups, city.letter, item);
    }
    return listReply(groups);
}

// An unknown city, or one that does not serve the code, is answered with success and empty groups,
// not with a refusal.
StandinReply ChauffeurCityService::districts(const StandinRequest& request) const
{
    const City* found = city(request.queryValue(QStringLiteral("cid")));
    QJsonObject groups;
    if (found && found->serves(request.queryValue(QStringLiteral("lt")))) {
        for (const District& district : found->districts)
            addTo(groups, district.letter, entry(district.id, district.name, district.letter));
    }
    return listReply(groups);
}
