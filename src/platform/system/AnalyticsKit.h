#pragma once

#include <QString>

// Stands in for the usage-analytics kit: it is started once with an app key and a channel
// and remembers them; nothing leaves the machine.
class AnalyticsKit
{
public:
    static void startWithAppkey(const QString& appKey, const QString& channel);
    static bool isStarted();
    static QString appKey();
    static QString channel();
    static void resetForTesting();
};
