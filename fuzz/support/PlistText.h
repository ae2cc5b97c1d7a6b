#pragma once

#include <QVariant>

// How much text a value read from a plist holds: what a file can be made to expand to.
class PlistText
{
public:
    // The characters of every text and key, and the bytes of every datum, in the value and
    // everything it holds.
    static qint64 size(const QVariant& value);
};
