// The districts of a chauffeur city, grouped by initial.
// fuzz-keys: success text data i n f
// fuzz-tokens: true false null
// fuzz-seed: standin GET /Interface/v120906/Districts.php?lt=4&cid=310100
// fuzz-seed: standin GET /Interface/v120906/Districts.php?lt=6&cid=110100
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "chauffeur/models/CityDistrict.h"

namespace
{
const FuzzTarget cityDistrictReplyTarget(__FILE__, [](const QByteArray& input) {
    CityDistrict model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "the districts answer 0 or 1");
    FuzzTarget::require(model.dataArray().size() % 2 == 0, "ids and names come in pairs");
});
} // namespace
