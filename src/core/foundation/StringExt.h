#pragma once

#include <QString>

// Text operations shared by every subsystem. An absent text is a null QString.
class StringExt {
public:
    // Percent-encoding in UTF-8: only ASCII letters, digits, "-", ".", "_" and "~" stay.
    static QString encodeString(const QString& text);
    // 32 lower-case hex digits of the MD5 of the UTF-8 bytes; absent for an empty text.
    static QString stringFromMD5(const QString& text);
};
