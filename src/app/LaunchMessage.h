#pragma once

#include <QStringList>
#include <QVariantMap>

class AppDelegate;

// What a start of the application was asked to open: a push payload ("--push payload.json")
// and a URL such as "movantaalipay://SafePay?...". A later start hands its message to the
// running one, which takes it as the phone takes a URL or a tapped notification.
class LaunchMessage
{
public:
    // The message of a command line (the program first); Qt's own arguments are left to
    // QApplication, and a payload file that holds no JSON object is reported and dropped.
    static QVariantMap fromArguments(const QStringList& arguments);
    // The launch options the application delegate is started with.
    static QVariantMap launchOptions(const QVariantMap& message);
    // A message handed over by a later start: its URL is opened into the application and its
    // push handled at once, as one the user opened; the window comes to the front.
    static void deliver(AppDelegate& delegate, const QVariantMap& message);
};
