// A message a later start hands to the running application over the single-instance socket:
// one line of JSON with a URL and a push payload, which anyone on the account may send.
// fuzz-keys: url push active aps alert mvt code data sn
// fuzz-tokens: movantaalipay:// SafePay \n
// fuzz-seed: text {"url":"movantaalipay://SafePay?result=1"}\n
// fuzz-seed: text {"push":{"aps":{"alert":"订单"},"mvt":{"code":101,"data":{"sn":"131105100001"}}}}\n
// fuzz-seed: text {"push":{"aps":{"alert":"订单"},"mvt":{"code":101,"data":{"sn":"131105100001"}}},"active":true}\n
// fuzz-seed: text {}\n
// fuzz-seed: tests

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "app/AppDelegate.h"
#include "platform/system/AppInstance.h"

#include <optional>

namespace
{
const FuzzTarget forwardedMessageTarget(__FILE__, [](const QByteArray& input) {
    // The running app reads up to the first line feed; a message without one is still coming.
    const qsizetype end = input.indexOf('\n');
    if (end < 0)
        return;
    const std::optional<QVariantMap> message = AppInstance::messageFromLine(input.left(end));
    if (!message)
        return;
    FuzzEnvironment::application().applicationDidReceiveInstanceMessage(*message);
    FuzzEnvironment::settle();
    FuzzEnvironment::resetApplication();
});
} // namespace
