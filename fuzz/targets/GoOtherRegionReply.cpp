// The further-countries reply, read into its continents, then into the groups and countries the
// picker shows for every continent it names.
// fuzz-keys: success data current cn en Hot asia africa europe oceania north_america south_america
// fuzz-tokens: true false null A B M
// fuzz-seed: standin GET /mobile/go_other_region.php?region=10158
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "overseas/models/ContinentCountryModel.h"

namespace
{
const FuzzTarget goOtherRegionReplyTarget(__FILE__, [](const QByteArray& input) {
    ContinentCountryModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "the reply answers 0 or 1");
    FuzzTarget::require(result == 0 || model.continentCountryDic().isEmpty(), "a refusal keeps no data");
    const QVariantMap data = model.continentCountryDic();
    ContinentCountryModel::currentOf(data);
    for (const QString& continent : data.keys()) {
        const QStringList groups = ContinentCountryModel::groupsOf(data, continent);
        FuzzTarget::require(groups.indexOf(QStringLiteral("Hot")) <= 0, "Hot comes first when present");
        for (const QString& group : groups) {
            for (const auto& country : ContinentCountryModel::countriesOf(data, continent, group))
                FuzzTarget::require(!country.cn.isEmpty(), "every listed country has a name");
        }
    }
});
} // namespace
