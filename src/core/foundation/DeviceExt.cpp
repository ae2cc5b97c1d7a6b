/*
 * Derives identifiers for the device and reports its hardware address and screen. The main
 * identifier is computed once under a mutex and then served from a process-wide text; its sources
 * are the hardware address on old systems and otherwise a keychain item, which is filled on first
 * use. The remaining methods keep no state and ask the platform again at each call.
 */
#include "core/foundation/DeviceExt.h"

#include "core/foundation/StringExt.h"
#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/KeychainItem.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QStringList>

#include <chrono>
#include <cstdio>

namespace
{

// The lock is not recursive, and uniqueDeviceIdentifier holds it while its helpers run, so a
// helper must not call back into that method or resetForTesting.
QMutex& identifierLock()
{
    static QMutex lock;
    return lock;
}

// Read and written only with identifierLock held; empty means not made yet.
QString& heldIdentifier()
{
    static QString identifier;
    return identifier;
}

void printError(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The identifier kept in the keychain item "uniqueId", made and stored when missing;
// an unreadable item counts as missing.
QString keychainIdentifier()
{
    KeychainItem item(QStringLiteral("uniqueId"));
    bool readable = false;
    QString stored = item.account(&readable);
    if (!readable || stored.isEmpty()) {
        stored = DeviceExt::uniqueAdvertisingIdentifier();
        // The new identifier depends on the current time and could not be made again, so it is
        // stored for later processes to find.
        item.setAccount(stored);
    }
    return stored;
}

// A hardware address that names one machine: present and not all zeros (a loopback
// or virtual interface would make every machine alike).
bool isUsableAddress(const QString& address)
{
    return !address.isEmpty() && address != QLatin1String("00:00:00:00:00:00");
}

} // namespace

QString DeviceExt::uniqueDeviceIdentifier()
{
    // Held until the return, so that two threads arriving first cannot each make and store a
    // different identifier.
    QMutexLocker locker(&identifierLock());
    QString& held = heldIdentifier();
    if (!held.isEmpty())
        return held;
    const double version = StringExt::doubleValue(DeviceInfo::systemVersion());
    QString identifier;
    if (version < 7.0) {
        const QString address = macaddress();
        if (isUsableAddress(address))
            identifier = StringExt::stringFromMD5(address + BundleInfo::bundleIdentifier());
    }
    // Reached with an empty text from version 7.0 on, and below it when the address is missing or
    // all zeros.
    if (identifier.isEmpty())
        identifier = keychainIdentifier();
    held = identifier;
    return held;
}

void DeviceExt::resetForTesting()
{
    QMutexLocker locker(&identifierLock());
    heldIdentifier().clear();
}

QString DeviceExt::macaddress()
{
    const QString name = AppConfig::value(QStringLiteral("device.macInterface"), QStringLiteral("en0"));
    const QNetworkInterface interface = QNetworkInterface::interfaceFromName(name);
    if (name.isEmpty() || !interface.isValid()) {
        printError("Error: if_nametoindex error");
        return QString();
    }
    // An interface without an address splits into one empty part, which fails the hex parse below
    // and so ends as an error, not as an empty success.
    const QStringList parts = interface.hardwareAddress().split(QLatin1Char(':'));
    QString address;
    for (const QString& part : parts) {
        bool ok = false;
        const uint byte = part.toUInt(&ok, 16);
        // The count of parts is checked inside the loop; split yields at least one part, so a
        // wrong count is rejected on the first pass.
        if (!ok || byte > 0xFF || parts.size() != 6) {
            printError("Error: sysctl, take 2");
            return QString();
        }
        // Each byte is padded to two digits and upper-cased, "a" becoming "0A", so the text hashed
        // by the callers has one fixed form.
        address += (address.isEmpty() ? QString() : QStringLiteral(":"))
            + QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return address;
}

QString DeviceExt::uniqueAdvertisingIdentifier()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double seconds = std::chrono::duration<double>(now).count();
    // "%f" prints six decimals, so calls a microsecond apart already hash different texts.
    return StringExt::stringFromMD5(DeviceInfo::advertisingIdentifier() + QString::asprintf("%f", seconds));
}

QString DeviceExt::uniqueGlobalDeviceIdentifier()
{
    return StringExt::stringFromMD5(macaddress());
}

QString DeviceExt::machine()
{
    return DeviceInfo::machine();
}

QSizeF DeviceExt::resolution()
{
    const QSizeF points = DeviceInfo::screenSize();
    const double scale = DeviceInfo::screenScale();
    // A scale of zero or less counts as 1, which keeps the size in points instead of collapsing it
    // to nothing.
    return points * (scale > 0 ? scale : 1.0);
}

QString DeviceExt::resolutionString()
{
    const QSizeF size = resolution();
    // "%g" drops the trailing zeros of whole sizes and keeps six significant digits.
    return QString::asprintf("%g*%g", size.width(), size.height());
}

bool DeviceExt::isSimulator()
{
    return DeviceInfo::model().contains(QLatin1String("Simulator"));
}
