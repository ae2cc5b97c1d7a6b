#pragma once

#include <QStringList>
#include <QVariantMap>

// What a start of the application was asked to open: a push payload ("--push payload.json",
// with "--active" as one that comes while the running app is in use) and a URL such as
// "movantaalipay://SafePay?...". A later start hands its message to the running one
// (AppInstance, AppDelegate::applicationDidReceiveInstanceMessage).
class LaunchMessage
{
public:
    // The message of a command line (the program first); Qt's own arguments are left to
    // QApplication, and a payload file that holds no JSON object is reported and dropped.
    static QVariantMap fromArguments(const QStringList& arguments);
    // The launch options the application delegate is started with.
    static QVariantMap launchOptions(const QVariantMap& message);
};
