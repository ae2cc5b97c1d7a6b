// The activation reply, which on acceptance signs the new account in with its number.
// fuzz-keys: success data text
// fuzz-seed: standin GET /api/active.php?m=13912345678&c=000000&at=register
// fuzz-seed: tests

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "account/models/ActiveLogModel.h"
#include "account/models/SignInRecord.h"

namespace
{
const FuzzTarget activationReplyTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::signOut();
    ActiveLogModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "the activation answers 0 on success, else 1");
    FuzzTarget::require(SignInRecord::isPresent() == (result == 0), "only an accepted activation writes the record");
});
} // namespace
