#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Process settings: service hosts, kit keys, screen and device facts. Defaults come
// from the compiled-in "settings.json"; a JSON file named by MOVANTA_SETTINGS
// overrides them, and so does an environment variable per key ("host.interface"
// is MOVANTA_HOST_INTERFACE).
class AppConfig
{
public:
    static QString value(const QString& key, const QString& fallback = QString());
    static int intValue(const QString& key, int fallback = 0);
    static double doubleValue(const QString& key, double fallback = 0.0);

    // The base address of a service ("http://host:port"), without a trailing "/".
    static QString host(const QString& service);

    // Tests point single keys elsewhere without touching the environment.
    static void setOverride(const QString& key, const QString& value);
    static void clearOverrides();
    static QString environmentName(const QString& key);
    // The values of one settings file: a JSON object whose values are kept as text.
    static QHash<QString, QString> readSettings(const QByteArray& json);

private:
    static const QHash<QString, QString>& fileValues();
    static QHash<QString, QString>& overrides();
};
