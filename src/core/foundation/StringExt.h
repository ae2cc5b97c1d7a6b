#pragma once

#include <QDateTime>
#include <QString>

// Text operations shared by every subsystem. An absent text is a null QString.
class StringExt
{
public:
    // Percent-encoding in UTF-8: only ASCII letters, digits, "-", ".", "_" and "~" stay.
    static QString encodeString(const QString& text);
    // 32 lower-case hex digits of the MD5 of the UTF-8 bytes; absent for an empty text.
    static QString stringFromMD5(const QString& text);

    // Every carriage return removed, then every line feed written as "[LEK]".
    static QString escape(const QString& text);
    // Every "[LEK]" written back as a line feed.
    static QString unescape(const QString& text);
    // True for "", "0" and "null" in any letter case (an absent text counts as "").
    static bool isLogicEmpty(const QString& text);
    // Telephone test (ICU): the whole text, trimmed, is longer than 10 characters and
    // matches ^\+?[0-9](?:[- ]?[0-9])*$ - ASCII digits, an optional leading "+", and
    // single "-" or blank separators between digits ("+86 138-1234-5678").
    static bool isPhonePattern(const QString& text);
    // E-mail test (ICU): the whole text, as it is (not trimmed), matches
    // \b([a-zA-Z0-9%_.+\-]+)@([a-zA-Z0-9.\-]+?\.[a-zA-Z]{2,6})\b, case-sensitive.
    static bool isEmailPattern(const QString& text);
    // Whether some part of the text matches the ICU regular expression (an invalid pattern
    // matches nothing).
    static bool containsMatch(const QString& text, const QString& pattern);
    // The date the whole text gives under a Unicode (ICU) date pattern such as
    // "yyyy-MM-dd HH:mm", in the default locale and the device's time zone; fields the
    // pattern leaves out take their 1970-01-01 00:00:00 values. Invalid when it does not fit.
    static QDateTime dateWithFormat(const QString& text, const QString& pattern);
    // The "yyyy-MM-dd" text's abbreviated weekday name (pattern "EE") in the default
    // locale's language ("周四", "Thu"); absent when the text is no such date.
    static QString obtainWeekName(const QString& text);

    // The phone's reading of a text as a number: leading white space skipped, then
    // an optional sign and the leading decimal number; 0 when there is none. Integers
    // saturate at the limits of their width.
    static qint32 intValue(const QString& text);
    static qint32 integerValue(const QString& text);
    static qint64 longLongValue(const QString& text);
    static float floatValue(const QString& text);
    static double doubleValue(const QString& text);
    // True when the first character after white space, an optional sign and leading
    // zeros is "Y", "y", "T", "t" or a digit 1 to 9.
    static bool boolValue(const QString& text);
};
