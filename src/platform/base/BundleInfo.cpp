/*
 * Answers lookups in the app's property list, parsed once from the compiled-in resource, with
 * overrides taking precedence key by key.
 */
#include "platform/base/BundleInfo.h"

#include "platform/base/PlistCodec.h"

QVariantMap BundleInfo::infoDictionary()
{
    static const QVariantMap info = PlistCodec::dictionaryFromFile(QStringLiteral(":/Info.plist"));
    return info;
}

QVariantMap& BundleInfo::overrides()
{
    static QVariantMap values;
    return values;
}

void BundleInfo::setOverrideForTesting(const QString& key, const QVariant& value)
{
    overrides().insert(key, value);
}

void BundleInfo::clearOverridesForTesting()
{
    overrides().clear();
}

QVariant BundleInfo::objectForInfoDictionaryKey(const QString& key)
{
    // Presence decides, not content: an override holding an invalid QVariant still hides the
    // property list's value.
    const auto found = overrides().constFind(key);
    return found != overrides().constEnd() ? *found : infoDictionary().value(key);
}

QString BundleInfo::stringForKey(const QString& key)
{
    return objectForInfoDictionaryKey(key).toString();
}

QString BundleInfo::bundleIdentifier()
{
    return stringForKey(QStringLiteral("CFBundleIdentifier"));
}

QStringList BundleInfo::urlSchemes()
{
    QStringList schemes;
    const QVariantList types = objectForInfoDictionaryKey(QStringLiteral("CFBundleURLTypes")).toList();
    for (const QVariant& type : types) {
        // Flattens the schemes of all types into one list, in their order and with duplicates
        // kept; a type without the key adds nothing.
        for (const QVariant& scheme : type.toMap().value(QStringLiteral("CFBundleURLSchemes")).toList())
            schemes.append(scheme.toString());
    }
    return schemes;
}
