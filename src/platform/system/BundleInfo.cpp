/*
 * Answers from the Info.plist in the app's resources; every lookup goes through infoDictionary(),
 * which parses the file at the first call and keeps the map.
 */
#include "platform/system/BundleInfo.h"

#include "platform/system/PlistCodec.h"

QVariantMap BundleInfo::infoDictionary()
{
    static const QVariantMap info = PlistCodec::dictionaryFromFile(QStringLiteral(":/Info.plist"));
    return info;
}

QVariant BundleInfo::objectForInfoDictionaryKey(const QString& key)
{
    return infoDictionary().value(key);
}

QString BundleInfo::stringForKey(const QString& key)
{
    // A missing key gives an invalid QVariant, which becomes an empty string.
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
    // Entries of [a, b] and [c] give a, b, c; duplicates stay, and a missing key gives an empty
    // list.
    for (const QVariant& type : types) {
        for (const QVariant& scheme : type.toMap().value(QStringLiteral("CFBundleURLSchemes")).toList())
            schemes.append(scheme.toString());
    }
    return schemes;
}
