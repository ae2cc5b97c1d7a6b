// The links the overseas order page navigates to: its own host's pages and map pages load in
// the page, other web addresses go to the browser, and nothing else leaves it.
// fuzz-tokens: http:// https:// HTTP:// javascript: file: data: tel: mailto: movantabridge:// ShowGooglePoint.php showgooglepoint.php
// fuzz-tokens: /m/order.php ?order_id= @ : / # %2E %40 127.0.0.1 localhost
// fuzz-seed: text https://m.overseas.movanta.cn/m/order.php?order_id=W2
// fuzz-seed: text https://maps.example.com/ShowGooglePoint.php?lat=1&lng=2
// fuzz-seed: text http://www.example.com/deal.html
// fuzz-seed: text javascript:alert(1)
// fuzz-seed: text http:deal.html

#include "orders/models/OrderPageLink.h"

#include "FuzzTarget.h"

#include "platform/base/AppConfig.h"

#include <QUrl>

namespace
{
const FuzzTarget orderPageLinkTarget(__FILE__, [](const QByteArray& input) {
    // The overseas host as the app has it, for the input to name.
    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), QStringLiteral("https://127.0.0.1"));
    const QString text = QString::fromUtf8(input);
    const QUrl url(text);
    const OrderPageLink::Kind kind = OrderPageLink::kindOf(url);
    const bool web = text.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
    if (!web && !text.isEmpty() && !text.at(0).isSpace() && text.at(0) > QLatin1Char(' '))
        FuzzTarget::require(kind == OrderPageLink::Kind::Refused, "only web addresses leave the refusal");
    if (kind != OrderPageLink::Kind::Refused)
        FuzzTarget::require(!url.host().isEmpty(), "a page loaded or handed to the browser has a host");
    if (kind == OrderPageLink::Kind::OverseasPage)
        FuzzTarget::require(url.host().compare(QLatin1String("127.0.0.1"), Qt::CaseInsensitive) == 0,
            "the page loads only its own host's pages besides maps");
    FuzzTarget::require(
        OrderPageLink::kindOf(QUrl::fromEncoded(url.toEncoded())) == kind, "a link reads the same in its encoded form");
    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), QString());
});
} // namespace
