// The usage report's reply.
// fuzz-keys: success message
// fuzz-seed: standin GET /Interface/iOS/Usage.php
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/reports/MVTUsageModel.h"

namespace
{
const FuzzTarget usageReplyTarget(__FILE__, [](const QByteArray& input) {
    MVTUsageModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : -1), "the usage report answers 0 exactly on success");
});
} // namespace
