// The keychain stand-in's file, read for the device identifier that every request carries.
// fuzz-tokens: bplist00 <?xml <plist <dict> </dict> <key> </key> <string> </string> <integer> <array> <data> <true/>
// fuzz-tokens: uniqueId class genp gena acct
// fuzz-seed: text <?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>uniqueId</key><dict><key>class</key><string>genp</string><key>gena</key><string>uniqueId</string><key>acct</key><string>0123456789abcdef0123456789abcdef</string></dict></dict></plist>

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "core/foundation/DeviceExt.h"
#include "core/model/RequestAssist.h"
#include "platform/system/KeychainItem.h"

namespace
{
const FuzzTarget keychainFileTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::writeFile(KeychainItem::storePath(), input);
    KeychainItem item(QStringLiteral("uniqueId"));
    bool readable = false;
    item.account(&readable);
    DeviceExt::resetForTesting();
    FuzzTarget::require(!DeviceExt::uniqueDeviceIdentifier().isEmpty(), "the device always has an identifier");
    FuzzTarget::require(RequestAssist::defaultURLParameter().count(QLatin1Char('&')) == 3,
        "the stored identifier cannot change the shape of a query");
    FuzzTarget::require(item.setAccount(QStringLiteral("0123456789abcdef0123456789abcdef")), "the item can be stored");
    FuzzTarget::require(item.account() == QLatin1String("0123456789abcdef0123456789abcdef"), "the item reads back");
    DeviceExt::resetForTesting();
});
} // namespace
