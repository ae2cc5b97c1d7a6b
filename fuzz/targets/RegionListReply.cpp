// A region list reply (or the stored copy a failed transfer falls back to), read in each of
// its three formats: the domestic lists, the overseas lists and the countries of residence.
// fuzz-keys: success data message Hot A Z i n f id cn FLetter index en hot_level Id Name Index NameEn
// fuzz-tokens: true false null 热门城市 热门国家
// fuzz-seed: standin GET /Interface/Cities.php
// fuzz-seed: standin GET /mobile/region_t.php
// fuzz-seed: standin GET /mobile/city_t.php?region=10158
// fuzz-seed: standin GET /mobile/pickup_t.php?city=101
// fuzz-seed: standin GET /mobile/dropoff_region.php?pickup=1011
// fuzz-seed: file resources/cities.txt
// fuzz-seed: file resources/region.txt
// fuzz-seed: file resources/user_country.txt
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "places/models/MVTRegionModel.h"

#include <memory>

namespace
{
struct Format {
    int regionType;
    int inOrOutLand;
};

const Format kFormats[] = {
    {RegionTypePickupCity, RegionSideInLand},
    {RegionTypePickupPoint, RegionSideOutLand},
    {RegionTypeResidenceCountry, RegionSideOutLand},
};

int entriesIn(const MVTRegionModel& model)
{
    int count = 0;
    for (const QList<Region>& group : model.regionDict())
        count += static_cast<int>(group.size());
    return count;
}

const FuzzTarget regionListReplyTarget(__FILE__, [](const QByteArray& input) {
    for (const Format& format : kFormats) {
        MVTRegionModel model(nullptr, format.regionType, format.inOrOutLand);
        const int result = model.parseReply(input);
        FuzzTarget::require(result == 0 || result == 1, "a region list answers 0 or 1");
        FuzzTarget::require(model.regionCount() == entriesIn(model), "every entry read is counted once");
        // What a picker does with the list: reads each section, filters a copy.
        int shown = 0;
        for (int index = 0; index < model.obtainGroupCount(); ++index)
            shown += model.obtainRegionAryCountAtIndex(index);
        std::unique_ptr<MVTBaseModel> copy = model.copyWithZone();
        auto* filtered = qobject_cast<MVTRegionModel*>(copy.get());
        FuzzTarget::require(filtered != nullptr, "a region list copies as a region list");
        for (int index = 0; index < filtered->obtainGroupCount(); ++index)
            filtered->removeRegionAryAtIndex(index);
        int shownAfter = 0;
        for (int index = 0; index < model.obtainGroupCount(); ++index)
            shownAfter += model.obtainRegionAryCountAtIndex(index);
        FuzzTarget::require(shown == shownAfter, "filtering a copy leaves the list whole");
    }
});
} // namespace
