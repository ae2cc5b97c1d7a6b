// The sign-in reply, which on acceptance copies the cookie store into the sign-in record.
// fuzz-keys: success data text
// fuzz-seed: standin GET /api/login.php?un=13800138000&pw=movanta88&a=1
// fuzz-seed: standin GET /api/login.php?un=13800138000&pw=wrong&a=1
// fuzz-seed: tests

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "account/models/Login.h"
#include "account/models/SignInRecord.h"

namespace
{
const FuzzTarget loginReplyTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::signOut();
    Login model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "the sign-in answers 0 on success, else 1");
    FuzzTarget::require(SignInRecord::isPresent() == (result == 0), "only an accepted sign-in writes the record");
});
} // namespace
