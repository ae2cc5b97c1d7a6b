#pragma once

#include <QSizeF>
#include <QString>

// The device's stable identifier, hardware address, machine name and screen resolution.
class DeviceExt
{
public:
    // 32 lower-case hex digits, made once per process (thread-safe). Below system
    // version 7.0: MD5 of macaddress + bundle identifier; from 7.0, or below it when no
    // usable hardware address exists: the account of the keychain item "uniqueId",
    // made from uniqueAdvertisingIdentifier and stored when missing or unreadable.
    static QString uniqueDeviceIdentifier();
    // "AA:BB:CC:DD:EE:FF" of the interface named by the setting "device.macInterface"
    // ("en0"); absent, with one error line on standard output, when it cannot be read.
    static QString macaddress();
    // MD5 hex of the advertising identifier followed by the current time ("%f" seconds
    // since 1970); new at every call.
    static QString uniqueAdvertisingIdentifier();
    // MD5 hex of macaddress alone; absent without one.
    static QString uniqueGlobalDeviceIdentifier();
    static QString machine();
    // Screen size in points times its scale: 640 x 1136 on a tall scale-2 screen.
    static QSizeF resolution();
    // resolution as "%g*%g", e.g. "640*1136".
    static QString resolutionString();
    static bool isSimulator();

    // Tests only: forgets the identifier held by the process, so that the next call
    // reads the keychain (or the hardware address) again.
    static void resetForTesting();
};
