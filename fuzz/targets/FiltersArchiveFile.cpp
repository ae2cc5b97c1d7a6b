// The filter catalogue's file "filters_.plist", as an earlier run left it: read as the
// catalogue while it is fresh, and its choices carried over into a new catalogue.
// fuzz-tokens: <?xml <plist <dict> </dict> <key> </key> <string> </string> <integer> </integer> <array> </array> <true/> <false/> <date> bplist00
// fuzz-tokens: Timestamp cl bc ac oc ts ss ce ge title key options name value index enable defIndex defEnable 2013-11-05T10:00:00Z
// fuzz-seed: text <?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>Timestamp</key><date>2013-11-05T09:00:00Z</date><key>cl</key><array><dict><key>title</key><string>一号租车</string><key>key</key><string>Toponecn</string><key>options</key><array><dict><key>name</key><string>经济型</string><key>value</key><string>1</string></dict></array><key>index</key><integer>0</integer><key>enable</key><true/><key>defIndex</key><integer>0</integer><key>defEnable</key><true/></dict></array><key>ts</key><array><dict><key>title</key><string>自动挡</string><key>key</key><string>AT</string><key>index</key><integer>0</integer><key>enable</key><false/></dict></array></dict></plist>

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"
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

const FuzzTarget target(__FILE__, [](const QByteArray& input) {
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
    FiltersModel::setNowForTesting(QDateTime());
});
} // namespace
