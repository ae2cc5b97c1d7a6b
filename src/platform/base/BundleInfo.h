#pragma once

#include <QStringList>
#include <QVariant>

// The application's Info.plist, compiled in as a resource.
class BundleInfo
{
public:
    static QVariant objectForInfoDictionaryKey(const QString& key);
    static QString stringForKey(const QString& key);
    static QString bundleIdentifier();
    // The URL schemes of every URL type, in order; the last is the app's return scheme.
    static QStringList urlSchemes();
    static QVariantMap infoDictionary();

    // Tests vary single keys (the app type, the build number) without another Info.plist.
    static void setOverrideForTesting(const QString& key, const QVariant& value);
    static void clearOverridesForTesting();

private:
    static QVariantMap& overrides();
};
