#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// A link an advertising page's script navigates to on the bridge's private scheme:
// "movantabridge://launchBusinessWithFlag:<number>" asks for the flow of a business number.
class BridgeLink
{
public:
    // The private scheme of the bridge links the page's script makes.
    static const char* const kScheme;
    // The command of a launch link.
    static QString launchCommand();

    // True for every address on the bridge's scheme, in any letter case, readable or not: none
    // is ever loaded.
    static bool isBridgeLink(const QUrl& url);
    // The business number a launch link asks for; nothing for any other address or a link
    // without a number.
    static std::optional<int> launchFlag(const QUrl& url);
};
