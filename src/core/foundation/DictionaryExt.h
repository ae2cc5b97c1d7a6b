#pragma once

#include <QString>
#include <QVariantMap>

// Reading and writing the dictionaries that parsed replies and request parameters are.
// The JSON null marker is a QVariant holding std::nullptr_t; an absent value is an
// invalid QVariant (or a null QString for the text getters).
class DictionaryExt
{
public:
    // "?k=v&k2=v2" with every key and value percent-encoded; "" for an empty dictionary.
    static QString queryString(const QVariantMap& dictionary);
    // The text form a value takes in a query or form body.
    static QString valueText(const QVariant& value);

    // True for the JSON null marker (and for an invalid QVariant).
    static bool isNull(const QVariant& value);
    // The value; absent for the null marker and for a list with no elements.
    static QVariant objectNull2nilForKey(const QVariantMap& dictionary, const QString& key);
    // The value; absent for the null marker; a text comes back through StringExt::unescape.
    static QVariant objectSafeForKey(const QVariantMap& dictionary, const QString& key);
    // True when a key is given (not null) and a value is stored under it.
    static bool hasKey(const QVariantMap& dictionary, const QString& key);
    // True when a value is given and a stored value equals it and has the same type.
    // (The platform asks for the very object; QVariant values have no identity, so an
    // equal value of another type - the number 5 against the text "5" - does not count.)
    static bool hasObject(const QVariantMap& dictionary, const QVariant& value);
    // True for a dictionary (a JSON object), whatever it holds.
    static bool isDictionary(const QVariant& value);
    // The dictionary stored under the key; empty for anything else.
    static QVariantMap dictionaryForKey(const QVariantMap& dictionary, const QString& key);
    // A text unchanged, a number as its decimal text, anything else absent.
    static QString stringForKey(const QVariantMap& dictionary, const QString& key);
    // stringForKey followed by StringExt::unescape.
    static QString unescapeStringForKey(const QVariantMap& dictionary, const QString& key);

    // Typed getters: numbers convert to every type (integers wrap to the width, reals are
    // truncated toward zero and saturate at the type's limits, booleans are 1 or 0);
    // texts convert only to int, integer, long long, float, double and bool, read as
    // StringExt::intValue and its family; everything else (absent, null, lists,
    // dictionaries, texts for the other types) gives 0.
    static qint8 charForKey(const QVariantMap& dictionary, const QString& key);
    static quint8 unsignedCharForKey(const QVariantMap& dictionary, const QString& key);
    static qint16 shortForKey(const QVariantMap& dictionary, const QString& key);
    static quint16 unsignedShortForKey(const QVariantMap& dictionary, const QString& key);
    static qint32 intForKey(const QVariantMap& dictionary, const QString& key);
    static quint32 unsignedIntForKey(const QVariantMap& dictionary, const QString& key);
    static qint32 longForKey(const QVariantMap& dictionary, const QString& key);
    static quint32 unsignedLongForKey(const QVariantMap& dictionary, const QString& key);
    static qint64 longLongForKey(const QVariantMap& dictionary, const QString& key);
    static quint64 unsignedLongLongForKey(const QVariantMap& dictionary, const QString& key);
    static float floatForKey(const QVariantMap& dictionary, const QString& key);
    static double doubleForKey(const QVariantMap& dictionary, const QString& key);
    static bool boolForKey(const QVariantMap& dictionary, const QString& key);
    static qint32 integerForKey(const QVariantMap& dictionary, const QString& key);
    static quint32 unsignedIntegerForKey(const QVariantMap& dictionary, const QString& key);
};
