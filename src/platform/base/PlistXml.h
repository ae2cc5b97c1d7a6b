#pragma once

#include <QByteArray>
#include <QVariant>

// XML property lists, read and written by us so that every value comes back exactly as it
// was: integers beyond the signed 64-bit range stay unsigned, and dates keep their
// milliseconds on either side of 2001 (libplist drops date fractions in XML and writes
// those big integers as negative ones).
class PlistXml
{
public:
    // Deeper nesting than any real plist, in either form: a value more containers than this below
    // the top one makes a file unreadable, and is left out when writing, so that the stack never
    // runs out and whatever is written reads back.
    static constexpr int kMaxDepth = 512;

    // The value of an XML plist; an invalid QVariant for anything else, a file whose tags hold
    // more attributes than the plist's version among them.
    static QVariant read(const QByteArray& xml);
    // The plist of a value; an empty array when the value has no plist form.
    static QByteArray write(const QVariant& value);
    // A text as a written plist keeps it: cut at its first NUL, without the characters XML 1.0
    // has no place for. Whoever compares a text with one read back compares this.
    static QString storedText(const QString& text);
};
