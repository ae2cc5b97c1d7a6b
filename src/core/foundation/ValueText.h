#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// Value-to-text conversions for request parameters: the decimal text a phone number object gives.
class ValueText
{
public:
    static QString stringFromChar(qint8 value);
    static QString stringFromUnsignedChar(quint8 value);
    static QString stringFromShort(qint16 value);
    static QString stringFromUnsignedShort(quint16 value);
    static QString stringFromInt(qint32 value);
    static QString stringFromUnsignedInt(quint32 value);
    // "long" is 32 bits wide on the phone.
    static QString stringFromLong(qint32 value);
    static QString stringFromUnsignedLong(quint32 value);
    static QString stringFromLongLong(qint64 value);
    static QString stringFromUnsignedLongLong(quint64 value);
    // Reals in the shortest form that reads back to the same value: plain decimals
    // for exponents -5 to 14 ("0.1", "100000", "2.5"), else "1e+20", "1.5e-07";
    // "nan", "inf" and "-inf" for the special values.
    static QString stringFromFloat(float value);
    static QString stringFromDouble(double value);
    // "1" or "0".
    static QString stringFromBOOL(bool value);
    // The phone's integer type, 32 bits wide.
    static QString stringFromInteger(qint32 value);
    static QString stringFromUnsignedInteger(quint32 value);

    // True for the QVariant types that stand for a number object
    // (booleans, integers of every width, reals).
    static bool isNumber(const QVariant& value);
    // The number object's text form (`stringValue`) of such a value; null otherwise.
    static QString stringFromNumber(const QVariant& value);
};
