/*
 * Checks number entry in a text field: acceptsEdit judges an edit before it is applied, and count
 * reads the finished text. Both rest on one parser, so they agree on what a valid number is.
 */
#include "chauffeur/models/DaijiaCountText.h"

#include <algorithm>

namespace
{
// Digits only, within maximum; empty counts as 0.
bool daijiaCountTextValue(const QString& text, int maximum, int& value)
{
    // An empty text passes this test, hence the separate case below; a sign or blank fails it.
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    // Digits alone can still overflow an int, as 99999999999 does; ok is then false and the text
    // is rejected.
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value <= maximum;
}
} // namespace

bool DaijiaCountText::acceptsEdit(
    const QString& text, int location, int length, const QString& replacement, int maximum)
{
    if (location < 0 || length < 0 || location + length > text.size())
        return false;
    // The edit is tried on a copy: replacing one character at 1 in "12" with "5" gives "15",
    // accepted for a maximum of 20 but not of 14.
    QString after = text;
    after.replace(location, length, replacement);
    int value = 0;
    return daijiaCountTextValue(after, maximum, value);
}

int DaijiaCountText::count(const QString& text, int maximum)
{
    int value = 0;
    if (!daijiaCountTextValue(text, maximum, value))
        return 0;
    // 0 stands for no usable count, be the text empty, "0", malformed or above the maximum.
    return value >= 1 ? value : 0;
}
