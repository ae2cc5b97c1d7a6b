/*
 * Stores numbers in a parameter dictionary as text. Each setter hands its value to the ValueText
 * function for the same type and inserts the result under the key, replacing an entry already
 * there. The setters share no state; what they change is the caller's map.
 */
#include "core/foundation/MutableDictionaryExt.h"

#include "core/foundation/ValueText.h"

// No key is refused: an empty one makes an entry like any other.
void MutableDictionaryExt::setChar(QVariantMap& dictionary, qint8 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromChar(value));
}

void MutableDictionaryExt::setUnsignedChar(QVariantMap& dictionary, quint8 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromUnsignedChar(value));
}

void MutableDictionaryExt::setShort(QVariantMap& dictionary, qint16 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromShort(value));
}

void MutableDictionaryExt::setUnsignedShort(QVariantMap& dictionary, quint16 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromUnsignedShort(value));
}

void MutableDictionaryExt::setInt(QVariantMap& dictionary, qint32 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromInt(value));
}

// A negative argument is converted at the call, before this code sees it: -1 arrives as
// 4294967295.
void MutableDictionaryExt::setUnsignedInt(QVariantMap& dictionary, quint32 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromUnsignedInt(value));
}

// 32 bits wide whatever the platform's long is; larger values need setLongLong.
void MutableDictionaryExt::setLong(QVariantMap& dictionary, qint32 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromLong(value));
}

void MutableDictionaryExt::setUnsignedLong(QVariantMap& dictionary, quint32 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromUnsignedLong(value));
}

void MutableDictionaryExt::setLongLong(QVariantMap& dictionary, qint64 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromLongLong(value));
}

void MutableDictionaryExt::setUnsignedLongLong(QVariantMap& dictionary, quint64 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromUnsignedLongLong(value));
}

// Takes the float as it is. Passed to setDouble it would arrive widened, 0.1f as about
// 0.10000000149, so the two need not store the same text.
void MutableDictionaryExt::setFloat(QVariantMap& dictionary, float value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromFloat(value));
}

void MutableDictionaryExt::setDouble(QVariantMap& dictionary, double value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromDouble(value));
}

void MutableDictionaryExt::setBOOL(QVariantMap& dictionary, bool value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromBOOL(value));
}

// Same width as setInt and setLong.
void MutableDictionaryExt::setInteger(QVariantMap& dictionary, qint32 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromInteger(value));
}

void MutableDictionaryExt::setUnsignedInteger(QVariantMap& dictionary, quint32 value, const QString& key)
{
    dictionary.insert(key, ValueText::stringFromUnsignedInteger(value));
}
