/*
 * Strips bidirectional control characters from a text and, if right-to-left letters or Arabic
 * digits are left, encloses the rest in an isolate pair.
 */
#include "IsolatedText.h"

#include <algorithm>

namespace
{
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool isBidiControl(char16_t c)
{
    // ALM, LRM, RLM, LRE..RLO, LRI..PDI.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
} // namespace

QString IsolatedText::withoutControls(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!isBidiControl(c.unicode()))
            kept.append(c);
    }
    return kept;
}

QString IsolatedText::of(const QString& text)
{
    // Stripping comes first, so the pair added at the end is the only one in the result and a
    // closing control inside the text cannot end the isolate early.
    const QString kept = withoutControls(text);
    // Left-to-right and neutral text cannot reorder a left-to-right sentence: it stays as it is.
    const bool rightToLeft = std::any_of(kept.cbegin(), kept.cend(), [](QChar c) {
        const QChar::Direction direction = c.direction();
        return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
    });
    if (!rightToLeft)
        return kept;
    return QChar(kFirstStrongIsolate) + kept + QChar(kPopDirectionalIsolate);
}
