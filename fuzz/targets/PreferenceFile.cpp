// A preference store's file as another build (or a damaged disk) left it, read by the main
// store's readers and by the sign-in record's; a store read and committed must read back the
// same, also with the input's text put in it as a server's text (a name, a cookie) would be.
// fuzz-tokens: bplist00 <?xml <plist <dict> </dict> <key> </key> <string> </string> <integer> </integer> <real> <true/> <false/> <array> </array> <date> <data> &amp; &#0;
// fuzz-tokens: ProDlgMgDict MVTBadgeManager MessagePush app_ver Installation DeviceToken log_cookie name 异地还车费 实时搜索
// fuzz-seed: file resources/seedtest_movanta.plist
// fuzz-seed: file resources/Info.plist
// fuzz-seed: text <?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>ProDlgMgDict</key><dict><key>实时搜索</key><false/></dict><key>MVTBadgeManager</key><dict><key>order</key><string>2</string></dict><key>MessagePush</key><true/><key>app_ver</key><integer>7</integer><key>log_cookie</key><string>PHPSESSID=abc;</string><key>seen</key><date>2013-11-05T10:00:00Z</date><key>blob</key><data>AAEC</data><key>rate</key><real>0.5</real></dict></plist>

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"
#include "PlistText.h"

#include "core/prompts/MVTBadgeManager.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/base/AppPaths.h"
#include "platform/base/PlistCodec.h"

namespace
{
void readEveryKey(const SharedPreference& store)
{
    const QVariantMap content = store.dictionary();
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        store.obtainBOOL(it.key());
        store.obtainInt(it.key());
        store.obtainLong(it.key());
        store.obtainFloat(it.key());
        store.obtainString(it.key());
        store.obtainObject(it.key());
    }
}

const FuzzTarget preferenceFileTarget(__FILE__, [](const QByteArray& input) {
    SharedPreference* main = SharedPreference::mainSharedPreference();
    SharedPreference* login = SharedPreference::loginMainSharedPreference();
    // As after a restart: the stores, and the services over the main store, read the files.
    for (SharedPreference* store : {main, login}) {
        FuzzEnvironment::writeFile(AppPaths::documentsFile(store->fileName()), input);
        store->reloadForTesting();
    }
    readEveryKey(*main);
    // XML that names no entity of its own holds every character it gives.
    if (!input.startsWith("bplist00"))
        FuzzTarget::require(
            PlistText::size(main->dictionary()) <= input.size(), "an XML store expands to no more than its file");
    PromptDialogManager::resetSharedForTesting();
    PromptDialogManager::sharedPromptDialogManager()->isEnableForKey(QStringLiteral("实时搜索"), true);
    PromptDialogManager::sharedPromptDialogManager()->isAllEnable();
    MVTBadgeManager::resetSharedForTesting();
    MVTBadgeManager::sharedManager()->badgeForKey(QStringLiteral("order"));
    VadedoOrderDetails::loadCookie();

    main->putString(QString::fromUtf8(input), QStringLiteral("name"));
    const QVariantMap before = main->dictionary();
    if (main->commit()) {
        main->reloadForTesting();
        // What the file holds is what the store held, as far as a property list holds it.
        FuzzTarget::require(PlistCodec::toXml(main->dictionary()) == PlistCodec::toXml(before),
            "a committed store reads back the same");
    }
    // The stores outlive the input; they must not hold it.
    main->clear();
    login->clear();
    PromptDialogManager::resetSharedForTesting();
    MVTBadgeManager::resetSharedForTesting();
});
} // namespace
