// The promotion of a search's business line.
// fuzz-keys: success data text content title url
// fuzz-seed: standin GET /activity/v130423/Activity.php?bi=3
// fuzz-seed: standin GET /activity/v130423/Activity.php?bi=6
// fuzz-seed: standin GET /activity/v130423/Activity.php?bi=4
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/promotion/models/ActivityModel.h"

namespace
{
const FuzzTarget activityReplyTarget(__FILE__, [](const QByteArray& input) {
    ActivityModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "an activity answers 0 on success, else 1");
});
} // namespace
