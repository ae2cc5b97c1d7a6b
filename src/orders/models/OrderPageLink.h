#pragma once

#include <QUrl>

// Where a link of the overseas web service's order page leads. The page follows its own
// links on the overseas web host and map links; another web address is the outside
// browser's; anything else (another scheme, an address with no host) goes nowhere.
class OrderPageLink
{
public:
    enum class Kind { Refused, MapPage, OverseasPage, OutsidePage };

    static Kind kindOf(const QUrl& url);
    // True for the kinds the order page loads itself.
    static bool staysInPage(Kind kind) { return kind == Kind::MapPage || kind == Kind::OverseasPage; }
};
