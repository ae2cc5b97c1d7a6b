// The profile, profile save, password change and logout replies of a signed-in user. The
// profile's sex is "男" or "女" after any accepted reply.
// fuzz-keys: success data text g t ct cy
// fuzz-seed: text {"success":true,"data":{"g":1,"t":"北京 朝阳区","ct":110100,"cy":110105}}
// fuzz-seed: text {"success":false,"text":"系统参数错误！"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "account/models/EditPasswordModel.h"
#include "account/models/LogoutModel.h"
#include "account/models/UserEditProfile.h"
#include "account/models/UserProfileModel.h"

#include <memory>

namespace
{
const FuzzTarget profileReplyTarget(__FILE__, [](const QByteArray& input) {
    UserProfileModel profile;
    const int read = profile.parseReply(input);
    FuzzTarget::require(read == (profile.success() ? 0 : 1), "the profile answers 0 on success, else 1");
    FuzzTarget::require(
        read != 0 || profile.gender() == QStringLiteral("男") || profile.gender() == QStringLiteral("女"),
        "an accepted profile names a sex");
    const std::unique_ptr<AccountModel> others[]
        = {std::make_unique<UserEditProfile>(), std::make_unique<EditPasswordModel>(), std::make_unique<LogoutModel>()};
    for (const auto& model : others)
        FuzzTarget::require(model->parseReply(input) == read, "every account reply reads the envelope alike");
});
} // namespace
