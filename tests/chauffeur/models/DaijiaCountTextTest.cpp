#include "chauffeur/models/DaijiaCountText.h"

#include <gtest/gtest.h>

// Edits as a field reports them: what is there, where, how much goes, what comes.
TEST(DaijiaCountTextTest, EditsLeaveDigitsWithinTheBoundOrAreRefused)
{
    const struct {
        const char* text;
        int location;
        int length;
        const char* replacement;
        bool accepted;
    } cases[] = {
        {"", 0, 0, "7", true}, {"3", 1, 0, "0", true}, // 30, the bound itself
        {"3", 1, 0, "1", false}, // 31
        {"", 0, 0, "-", false}, // never negative
        {"", 0, 0, "1e2", false}, // no exponent
        {"", 0, 0, "１", false}, // digits of other scripts read as numbers elsewhere
        {"", 0, 0, "99999999999", false}, // past what an int holds
        {"12", 0, 2, "", true}, // emptied while typing
        {"12", 1, 5, "", false}, // a range past the end
        {"", 0, 0, "0", true}, // typed; the search refuses 0 itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " <- " + c.replacement);
        EXPECT_EQ(DaijiaCountText::acceptsEdit(QString::fromUtf8(c.text), c.location, c.length,
                      QString::fromUtf8(c.replacement), DaijiaCountText::kMaxDays),
            c.accepted);
    }
    for (const char* text : {"", "0", "00", "31", "-1", " 3", "3 "})
        EXPECT_EQ(DaijiaCountText::count(QString::fromLatin1(text), DaijiaCountText::kMaxDays), 0) << text;
    EXPECT_EQ(DaijiaCountText::count(QStringLiteral("007"), DaijiaCountText::kMaxDays), 7);
}
