// The photo list of a car series, from the main web site.
// fuzz-keys: success data pid pn ps pd url
// fuzz-seed: standin GET /database/api/series_pic.php?sid=1
// fuzz-seed: standin GET /database/api/series_pic.php?sid=x
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_search/models/CarPicList.h"

namespace
{
const FuzzTarget carPicturesReplyTarget(__FILE__, [](const QByteArray& input) {
    CarPicList model;
    FuzzTarget::require(model.parseReply(input) == 0, "the photo list answers 0 for any reply");
    FuzzTarget::requireIndexed(
        model.obtainCarPicCount(), [&model](int index) { return model.carPicAtIndex(index) != nullptr; },
        "photos are found by index");
});
} // namespace
