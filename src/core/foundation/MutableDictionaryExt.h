/*
 * Declares static setters, one for each kind of number, that write into a map the caller owns and
 * passes by reference.
 */
#pragma once

#include <QString>
#include <QVariantMap>

// Typed writing into parameter dictionaries: each setter stores the value's decimal text (ValueText).
class MutableDictionaryExt
{
public:
    // The arguments run map, value, key, while QVariantMap::insert takes the key before the value.
    // The setter is chosen by name, not by overload, so an argument of another number type is
    // converted to the parameter's type.
    static void setChar(QVariantMap& dictionary, qint8 value, const QString& key);
    static void setUnsignedChar(QVariantMap& dictionary, quint8 value, const QString& key);
    static void setShort(QVariantMap& dictionary, qint16 value, const QString& key);
    static void setUnsignedShort(QVariantMap& dictionary, quint16 value, const QString& key);
    static void setInt(QVariantMap& dictionary, qint32 value, const QString& key);
    static void setUnsignedInt(QVariantMap& dictionary, quint32 value, const QString& key);
    // Reaches up to 2147483647 even where long has 64 bits.
    static void setLong(QVariantMap& dictionary, qint32 value, const QString& key);
    static void setUnsignedLong(QVariantMap& dictionary, quint32 value, const QString& key);
    static void setLongLong(QVariantMap& dictionary, qint64 value, const QString& key);
    static void setUnsignedLongLong(QVariantMap& dictionary, quint64 value, const QString& key);
    static void setFloat(QVariantMap& dictionary, float value, const QString& key);
    static void setDouble(QVariantMap& dictionary, double value, const QString& key);
    // Stores "1" or "0".
    static void setBOOL(QVariantMap& dictionary, bool value, const QString& key);
    // Also 32 bits, with the range of setInt.
    static void setInteger(QVariantMap& dictionary, qint32 value, const QString& key);
    static void setUnsignedInteger(QVariantMap& dictionary, quint32 value, const QString& key);
};
