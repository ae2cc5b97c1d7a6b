#pragma once

#include <QByteArray>
#include <QVariant>

// Property lists as QVariant values: texts, integers, reals, booleans, dates, data,
// lists (QVariantList) and dictionaries (QVariantMap). Values with no property-list form
// (invalid or null, or nested deeper than PlistXml::kMaxDepth) are left out when writing.
// Every value reads back as it was written: integers beyond the signed 64-bit range as
// qulonglong, dates to the millisecond.
// XML goes through PlistXml; binary plists, read only, through libplist.
class PlistCodec
{
public:
    // The most a stored plist may hold: twice what BinaryPlistCheck lets one expand to, and far
    // above any store of ours. A larger file is a damaged one, refused before it is read.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // Reads an XML or binary property list; an invalid QVariant when the bytes are no plist, or
    // one nested deeper than PlistXml::kMaxDepth or built to expand (BinaryPlistCheck).
    static QVariant fromData(const QByteArray& data);
    static QByteArray toXml(const QVariant& value);
    // Reads a stored plist of at most kMaxFileBytes; an invalid QVariant as fromData, and for a
    // missing or larger file.
    static QVariant fromFile(const QString& path);
    // Reads a file whose top level must be a dictionary; ok tells a readable file apart
    // from an empty one.
    static QVariantMap dictionaryFromFile(const QString& path, bool* ok = nullptr);
};
