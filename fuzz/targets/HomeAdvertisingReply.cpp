// The home carousel's picture list.
// fuzz-keys: success data message title picURL linkURL
// fuzz-seed: standin GET /Interface/AdPictureForMobile.php
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/promotion/models/HomeAdvertisingModel.h"

namespace
{
const FuzzTarget homeAdvertisingReplyTarget(__FILE__, [](const QByteArray& input) {
    HomeAdvertisingModel model;
    FuzzTarget::require(model.parseReply(input) == 0, "the picture list answers 0 for any reply");
    FuzzTarget::requireIndexed(
        model.advertisingPicCount(), [&model](int index) { return model.advertisingPicAtindex(index) != nullptr; },
        "pictures are found by index");
});
} // namespace
