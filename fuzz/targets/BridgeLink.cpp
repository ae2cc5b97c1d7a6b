// The links an advertising page navigates to: none on the bridge's scheme is loaded, and a
// launch link gives the business number the page's script asked for.
// fuzz-tokens: movantabridge:// MovantaBridge: launchBusinessWithFlag launchbusinesswithflag : :// / ? # @ %3A %2F http:// https://
// fuzz-tokens: 20 30 31 32 33 40 65535 65536 -1 +31 031
// fuzz-seed: text movantabridge://launchBusinessWithFlag:31
// fuzz-seed: text MOVANTABRIDGE://launchbusinesswithflag:40
// fuzz-seed: text movantabridge:launchBusinessWithFlag:abc
// fuzz-seed: text movantabridge://launchBusinessWithFlag:99999/next
// fuzz-seed: text http://m.movanta.cn/ad/1.html?next=movantabridge://launchBusinessWithFlag:20

#include "core/promotion/models/BridgeLink.h"

#include "FuzzTarget.h"

#include <QUrl>

namespace
{
const FuzzTarget bridgeLinkTarget(__FILE__, [](const QByteArray& input) {
    const QString text = QString::fromUtf8(input);
    const QUrl url(text);
    const bool bridge = BridgeLink::isBridgeLink(url);
    const std::optional<int> flag = BridgeLink::launchFlag(url);
    FuzzTarget::require(!flag || bridge, "only a bridge link launches");
    if (text.startsWith(QLatin1String(BridgeLink::kScheme) + QLatin1Char(':'), Qt::CaseInsensitive))
        FuzzTarget::require(bridge, "no link on the bridge's scheme is loaded");
    if (!url.isValid())
        return;
    // The engine hands an address over in its encoded form.
    const QUrl handedOver = QUrl::fromEncoded(url.toEncoded());
    FuzzTarget::require(BridgeLink::isBridgeLink(handedOver) == bridge && BridgeLink::launchFlag(handedOver) == flag,
        "a link reads the same in its encoded form");
});
} // namespace
