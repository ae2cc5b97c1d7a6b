// The replies of the account clients that read no more than "success", the refusal's "text"
// and the "code" of "data": registration, code resend, forgotten password and reset. None of
// them may touch the sign-in record.
// fuzz-keys: success data text code
// fuzz-seed: standin GET /api/register.php?un=13912345678&pw=abc123&pw2=abc123
// fuzz-seed: standin GET /api/retry.php?un=13912345678&t=register
// fuzz-seed: standin GET /api/forget_password.php?un=13800138000
// fuzz-seed: standin GET /api/reset_password.php?co=000000&npw=abc123&spw=abc123&m=13800138000
// fuzz-seed: tests

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "account/models/ForgetPasswordModel.h"
#include "account/models/Register.h"
#include "account/models/ResetPassword.h"
#include "account/models/RetryActiveModel.h"
#include "account/models/SignInRecord.h"

#include <memory>

namespace
{
const FuzzTarget accountReplyTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::signOut();
    const std::unique_ptr<AccountModel> models[] = {std::make_unique<Register>(), std::make_unique<RetryActiveModel>(),
        std::make_unique<ForgetPasswordModel>(), std::make_unique<ResetPassword>()};
    for (const auto& model : models) {
        const int result = model->parseReply(input);
        FuzzTarget::require(result == (model->success() ? 0 : 1), "an account reply answers 0 on success, else 1");
        FuzzTarget::require(result == 0 || model->code().isNull(), "a refusal carries no code");
    }
    FuzzTarget::require(!SignInRecord::isPresent(), "these replies leave the sign-in record alone");
});
} // namespace
