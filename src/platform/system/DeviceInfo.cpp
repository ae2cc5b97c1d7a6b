/*
 * Answers questions about the device, mostly from settings with built-in defaults. The machine
 * text falls back on uname, and the advertising identifier comes from a private file that is
 * filled on first need. Screen size follows from the tall-screen test, so the two agree.
 */
#include "platform/system/DeviceInfo.h"

#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/KeptFile.h"

#include <QUuid>

#include <optional>

#include <sys/utsname.h>

namespace
{
const KeptFile kAdvertisingIdentifierFile{AppPaths::privatePath, QStringLiteral("advertising-identifier")};
} // namespace

QString DeviceInfo::systemVersion()
{
    return AppConfig::value(QStringLiteral("device.systemVersion"), QStringLiteral("7.0"));
}

QString DeviceInfo::model()
{
    return AppConfig::value(QStringLiteral("device.model"), QStringLiteral("iPhone"));
}

QString DeviceInfo::machine()
{
    // A configured text wins; a failed uname gives a null string.
    const QString configured = AppConfig::value(QStringLiteral("device.machine"));
    if (!configured.isEmpty())
        return configured;
    struct utsname name {
    };
    if (uname(&name) != 0)
        return QString();
    return QString::fromLatin1(name.machine);
}

QString DeviceInfo::advertisingIdentifier()
{
    // Once found or made, the identifier stays the same for the whole run without another file
    // read.
    static QString cached;
    if (!cached.isEmpty())
        return cached;
    const QString path = kAdvertisingIdentifierFile.path();
    // The file holds one identifier, and a larger one is damaged: a new one is made.
    constexpr qint64 kMaxIdentifierFileBytes = 256;
    if (const std::optional<QByteArray> existing = BoundedFile::read(path, kMaxIdentifierFileBytes)) {
        const QString stored = QString::fromLatin1(*existing).trimmed();
        // Text that does not parse as a UUID, or parses as the all-zero one, counts as no
        // identifier, so a new one is made below.
        if (!QUuid::fromString(stored).isNull())
            return cached = stored;
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    AtomicFile::write(path, made.toLatin1());
    return cached = made;
}

QSizeF DeviceInfo::screenSize()
{
    // Only two heights come out: a setting of 500 gives 480, and 700 gives 568.
    return QSizeF(320, isTallScreen() ? 568 : 480);
}

double DeviceInfo::screenScale()
{
    const double scale = AppConfig::doubleValue(QStringLiteral("screen.scale"), 2.0);
    // Zero or a negative setting becomes 1.0, so callers can divide by the scale.
    return scale > 0 ? scale : 1.0;
}

bool DeviceInfo::isTallScreen()
{
    return AppConfig::intValue(QStringLiteral("screen.height"), 568) >= 568;
}
