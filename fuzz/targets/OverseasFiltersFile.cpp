// The overseas filter list as the filter screen left it in Documents ("filters_w.plist"):
// read as the list while it holds one, else the resource's, and written back whole.
// fuzz-tokens: <?xml <plist <dict> </dict> <key> </key> <string> </string> <integer> </integer> <array> </array> <true/> <false/> bplist00
// fuzz-tokens: title key options name value index enable defIndex defEnable car_model transmission seat price 不限
// fuzz-seed: file resources/filters_w.plist

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "overseas/models/FiltersWList.h"
#include "overseas/models/SearchFilterAction.h"
#include "platform/base/AppPaths.h"

namespace
{
const FuzzTarget overseasFiltersFileTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::writeFile(AppPaths::documentsFile(FiltersWList::fileName()), input);
    const std::optional<FiltersWList::Items> items = FiltersWList::read();
    FuzzTarget::require(items.has_value(), "the resource stands in for any file");
    const QVariantList selection = FiltersWList::selection(*items);
    FuzzTarget::require(selection.size() <= items->size(), "one entry at most for each item");
    FilterAction::CarList cars{std::make_shared<CarInfoWModel>()};
    SearchFilterAction().filterFrom(cars, selection);
    // What the screen writes back is what the next visit reads.
    FuzzTarget::require(FiltersWList::write(*items), "the list is written");
    const std::optional<FiltersWList::Items> back = FiltersWList::read();
    FuzzTarget::require(back && FiltersWList::selection(*back) == selection, "the written choices read back");
});
} // namespace
