// The user defaults' file, read at start; the older sign-in screen hands the Weibo kit the
// token kept there under "SinaWeiboAuthData".
// fuzz-keys: SinaWeiboAuthData AccessTokenKey ExpirationDateKey UserIDKey
// fuzz-tokens: bplist00 <?xml <plist <dict> </dict> <key> </key> <string> </string> <date> </date> <integer> <array> <data> <true/>
// fuzz-seed: text <?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>SinaWeiboAuthData</key><dict><key>AccessTokenKey</key><string>2.00abc</string><key>ExpirationDateKey</key><date>2027-01-01T00:00:00Z</date><key>UserIDKey</key><string>1234567890</string></dict></dict></plist>

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "account/LoggingView.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/SinaWeibo.h"

namespace
{
const FuzzTarget userDefaultsFileTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::writeFile(UserDefaults::storePath(), input);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.reloadForTesting();
    SinaWeibo kit(QStringLiteral("273514906"), QStringLiteral("secret"), QString(), nullptr);
    const bool handed = LoggingView::applyStoredWeiboAuth(&kit);
    const QVariantMap stored = defaults.dictionaryForKey(QStringLiteral("SinaWeiboAuthData"));
    FuzzTarget::require(handed
            == (stored.contains(QStringLiteral("AccessTokenKey"))
                && stored.contains(QStringLiteral("ExpirationDateKey"))
                && stored.contains(QStringLiteral("UserIDKey"))),
        "the kit gets the kept token exactly when all three keys are there");
    defaults.setObjectForKey(QStringLiteral("x"), QStringLiteral("probe"));
    FuzzTarget::require(defaults.synchronize(), "the defaults can be written");
    defaults.reloadForTesting();
    FuzzTarget::require(
        defaults.objectForKey(QStringLiteral("probe")) == QStringLiteral("x"), "the defaults read back");
});
} // namespace
