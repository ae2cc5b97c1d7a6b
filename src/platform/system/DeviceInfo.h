#pragma once

#include <QSizeF>
#include <QString>

// Facts of the device the phone platform would report: system version, model,
// hardware model, advertising identifier and the main screen.
class DeviceInfo
{
public:
    // "7.0" unless the settings say otherwise ("device.systemVersion").
    static QString systemVersion();
    static QString model();
    // The hardware model text; the settings' "device.machine", else uname's machine.
    static QString machine();
    // Stands in for the advertising identifier: an upper-case UUID made once per user
    // and kept in the private folder, so it differs between machines.
    static QString advertisingIdentifier();
    // The main screen in points (320 x 480 or 320 x 568) and its scale.
    static QSizeF screenSize();
    static double screenScale();
    static bool isTallScreen();
};
