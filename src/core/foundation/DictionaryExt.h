#pragma once

#include <QString>
#include <QVariantMap>

// Reading and writing the dictionaries that parsed replies and request parameters are.
class DictionaryExt {
public:
    // "?k=v&k2=v2" with every key and value percent-encoded; "" for an empty dictionary.
    static QString queryString(const QVariantMap& dictionary);
    // The text form a value takes in a query or form body.
    static QString valueText(const QVariant& value);
};
