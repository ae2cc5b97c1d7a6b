// The filter catalogue's file "filters_.plist" and the four chauffeur filter sets of the same
// form ("Dailyfilters_.plist", "Airportfilters_.plist", "UnAirportfilters_.plist",
// "Weddingfilters_.plist"), as an earlier run left them: read while fresh, and their choices
// carried over into a new set.
// fuzz-tokens: <?xml <plist <dict> </dict> <key> </key> <string> </string> <integer> </integer> <array> </array> <true/> <false/> <date> bplist00
// fuzz-tokens: Timestamp cl bc ac oc ts ss ce ge br pr title key options name value index enable defIndex defEnable 2013-11-05T10:00:00Z
// fuzz-seed: text <?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>Timestamp</key><date>2013-11-05T09:00:00Z</date><key>cl</key><array><dict><key>title</key><string>一号租车</string><key>key</key><string>Toponecn</string><key>options</key><array><dict><key>name</key><string>经济型</string><key>value</key><string>1</string></dict></array><key>index</key><integer>0</integer><key>enable</key><true/><key>defIndex</key><integer>0</integer><key>defEnable</key><true/></dict></array><key>ts</key><array><dict><key>title</key><string>自动挡</string><key>key</key><string>AT</string><key>index</key><integer>0</integer><key>enable</key><false/></dict></array></dict></plist>
// fuzz-seed: text <?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>Timestamp</key><date>2013-11-05T09:00:00Z</date><key>ce</key><array><dict><key>title</key><string>车型</string><key>options</key><array><dict><key>name</key><string>两厢</string><key>value</key><string>1</string></dict><dict><key>name</key><string>MPV</string><key>value</key><string>4</string></dict></array><key>index</key><integer>1</integer><key>enable</key><true/><key>defIndex</key><integer>0</integer><key>defEnable</key><false/></dict></array><key>br</key><array><dict><key>title</key><string>大众</string><key>key</key><string>1</string><key>index</key><integer>0</integer><key>enable</key><true/></dict></array><key>pr</key><array><dict><key>title</key><string>800以上</string><key>key</key><string>800-100000</string><key>enable</key><true/></dict></array></dict></plist>

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "chauffeur/models/DaijiaFiltersModel.h"
#include "platform/base/AppPaths.h"
#include "selfdrive_search/models/FiltersModel.h"

#include <QDateTime>
#include <QTimeZone>

namespace
{
// A catalogue as the service sends it, for the archived choices to be carried into.
const QByteArray kCatalogue = R"({"success":true,"data":{
    "cl":[{"c":"Toponecn","n":"一号租车","cs":true,"d":1,"l":[{"n":"普通会员","v":"1"},{"n":"金卡会员","v":"2"}]}],
    "bc":[{"pid":"1","pn":"招商银行","ps":true,"pd":0,"cs":[{"cn":"招行信用卡","ci":"2"}]}]}})";

const FuzzTarget filtersArchiveFileTarget(__FILE__, [](const QByteArray& input) {
    FiltersModel::setNowForTesting(QDateTime(QDate(2013, 11, 5), QTime(10, 0), QTimeZone::utc()));
    FuzzEnvironment::writeFile(AppPaths::documentsFile(FiltersModel::archiveFileName()), input);
    FiltersModel archived(true, nullptr);
    if (archived.loadDataFormArchiver()) {
        archived.obtainCompanyParametersStr();
        archived.obtainAllCardsParametresStr();
        archived.obtainTransMissionParametersStr();
    }
    FiltersModel fresh(true, nullptr);
    FuzzTarget::require(fresh.parseReply(kCatalogue) == 0, "a good catalogue is read whatever the file held");
    fresh.obtainCompanyParametersStr();
    // What the catalogue wrote is what the next start reads.
    FiltersModel next(true, nullptr);
    FuzzTarget::require(next.loadDataFormArchiver(), "the catalogue just written is fresh");
    FuzzTarget::require(
        next.obtainCompanyParametersStr() == fresh.obtainCompanyParametersStr(), "the written choices read back");

    // The chauffeur sets share the form and the code; each type reads its own file. One type an
    // input, taken from its length: the four round trips cost four times the rest of the input.
    const QString types[] = {QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
    const QString& type = types[input.size() % 4];
    FuzzEnvironment::writeFile(AppPaths::documentsFile(DaijiaFiltersModel::archiveFileName(type)), input);
    DaijiaFiltersModel stored(true, nullptr);
    stored.setIsDaiJia(type);
    stored.setIsFiltersBrand(true);
    if (stored.loadDataFormArchiver()) {
        stored.obtainSeatsParametersStr();
        stored.obtainCarriageParametersStr();
        stored.obtainBrandsParametersStr();
    }
    DaijiaFiltersModel loaded(true, nullptr);
    loaded.setIsDaiJia(type);
    loaded.setIsFiltersBrand(true);
    FuzzTarget::require(loaded.parseReply(R"({"success":true})") == 0, "a yes builds a set whatever the file held");
    DaijiaFiltersModel again(true, nullptr);
    again.setIsDaiJia(type);
    again.setIsFiltersBrand(true);
    FuzzTarget::require(again.loadDataFormArchiver(), "the set just stored is fresh");
    FuzzTarget::require(again.obtainCarriageParametersStr() == loaded.obtainCarriageParametersStr()
            && again.obtainGradeParametersStr() == loaded.obtainGradeParametersStr(),
        "the stored choices read back");
    FiltersModel::setNowForTesting(QDateTime());
});
} // namespace
