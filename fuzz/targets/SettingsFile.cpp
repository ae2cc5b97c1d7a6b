// The settings file named by MOVANTA_SETTINGS, read over the compiled-in settings: service
// hosts, kit keys, device facts.
// fuzz-keys: host.interface host.orders host.statistics host.googleGeocode map.key device.systemVersion device.macInterface screen.tall
// fuzz-tokens: http:// https:// 127.0.0.1 true false null
// fuzz-seed: file resources/settings.json
// fuzz-seed: tests

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "platform/base/AppConfig.h"

namespace
{
const FuzzTarget settingsFileTarget(__FILE__, [](const QByteArray& input) {
    const QHash<QString, QString> settings = AppConfig::readSettings(input);
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        AppConfig::setOverride(it.key(), it.value());
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it) {
        FuzzTarget::require(AppConfig::value(it.key()) == it.value(), "a setting reads as the file gives it");
        AppConfig::intValue(it.key(), 1);
        AppConfig::doubleValue(it.key(), 1.0);
        if (it.key().startsWith(QLatin1String("host."))) {
            const QString host = AppConfig::host(it.key().mid(5));
            FuzzTarget::require(!host.endsWith(QLatin1Char('/')), "a host ends without a slash");
        }
    }
    AppConfig::clearOverrides();
    FuzzEnvironment::setUp();
});
} // namespace
