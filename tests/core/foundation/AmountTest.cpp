/*
 * Checks the Amount type from input to display: reading a QVariant into fen, writing the fen as
 * text, rounding to whole yuan, and arithmetic. An Amount holds either a count of fen from 0 to
 * kLargestFen or nothing, and the tests follow that empty state through each operation. Display
 * methods turn it into a fixed wording, request methods into an empty string, and sums pass it on.
 */
#include "core/foundation/Amount.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

// The one reading rule: a finite number from 0 to ten million yuan, or a text that is one such
// number and nothing else, kept to the fen; anything else is unreadable.
TEST(AmountTest, ReadsOnlyNumbersWithinWhatARentalCosts)
{
    struct Case {
        const char* name;
        QVariant value;
        // The expected count of fen, or empty where the value must come out unreadable.
        std::optional<qint64> fen;
    };
    const Case cases[] = {
        {"an integer", 329, 32900},
        {"two decimals", 12345.67, 1234567},
        {"two decimals as text", QStringLiteral("12345.67"), 1234567},
        {"a text with spaces around", QStringLiteral(" 300.5 "), 30050},
        {"a text with a trailing zero", QStringLiteral("35.50"), 3550},
        {"a sum with binary noise", 0.1 + 0.2, 30},
        {"a float that means 299.9", QVariant(299.9f), 29990},
        {"zero", 0, 0},
        {"zero as text", QStringLiteral("0"), 0},
        {"ten million", 10000000, Amount::kLargestFen},
        {"above ten million", 10000000.01, std::nullopt},
        {"1e308", 1e308, std::nullopt},
        {"1e308 as text", QStringLiteral("1e308"), std::nullopt},
        {"negative", -546, std::nullopt},
        {"negative text", QStringLiteral("-1"), std::nullopt},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"NaN as text", QStringLiteral("NaN"), std::nullopt},
        {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
        {"words", QStringLiteral("abc"), std::nullopt},
        {"a number followed by words", QStringLiteral("12元"), std::nullopt},
        {"an empty text", QStringLiteral(""), std::nullopt},
        {"null", QVariant::fromValue(nullptr), std::nullopt},
        {"missing", QVariant(), std::nullopt},
        {"a boolean", true, std::nullopt},
        {"a list", QVariantList{1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Amount amount = Amount::read(c.value);
        EXPECT_EQ(amount.fen(), c.fen);
        EXPECT_EQ(amount.isReadable(), c.fen.has_value());
        // value_or(0) puts unreadable and zero together: both are no price, though zero is still
        // readable. One fen or more is a price.
        EXPECT_EQ(amount.isPrice(), c.fen.value_or(0) > 0);
    }
    EXPECT_EQ(Amount::fromYuan(299.9), Amount::fromYuan(299.9f)) << "the same price to the fen";
    // fromFen keeps the same bounds as read: one fen below 0 or one above the largest gives an
    // unreadable amount, not a clamped one.
    EXPECT_FALSE(Amount::fromFen(-1).isReadable());
    EXPECT_FALSE(Amount::fromFen(Amount::kLargestFen + 1).isReadable());
}

// The one formatter: at most two decimals, never exponent form; "价格待确认" for what cannot be
// read; a total of 0 is no price, an extra of 0 is free.
TEST(AmountTest, WritesEveryAmountOneWay)
{
    struct Case {
        const char* name;
        Amount amount;
        const char* figure;
        const char* text;
        const char* total;
        const char* extra;
    };
    // Trailing zeros are dropped, so 9950 fen is 99.5 and 12000 fen is 120, while 1 fen keeps its
    // leading zeros as 0.01. The last four columns agree apart from the currency sign until zero,
    // where text, totalText and extraText each answer differently.
    const Case cases[] = {
        {"12345.67", Amount::fromFen(1234567), "12345.67", "￥12345.67", "￥12345.67", "￥12345.67"},
        {"a million", Amount::fromFen(100000000), "1000000", "￥1000000", "￥1000000", "￥1000000"},
        {"one decimal", Amount::fromFen(9950), "99.5", "￥99.5", "￥99.5", "￥99.5"},
        {"one fen", Amount::fromFen(1), "0.01", "￥0.01", "￥0.01", "￥0.01"},
        {"ten fen", Amount::fromFen(10), "0.1", "￥0.1", "￥0.1", "￥0.1"},
        {"whole", Amount::fromFen(12000), "120", "￥120", "￥120", "￥120"},
        {"zero", Amount::fromFen(0), "0", "￥0", "价格待确认", "免费"},
        {"unreadable", Amount(), "价格待确认", "价格待确认", "价格待确认", "价格待确认"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.amount.figure(), QString::fromUtf8(c.figure));
        EXPECT_EQ(c.amount.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.amount.totalText(), QString::fromUtf8(c.total));
        EXPECT_EQ(c.amount.extraText(), QString::fromUtf8(c.extra));
    }
    // The sign is a prefix chosen by the caller; the default is the one in the table above.
    EXPECT_EQ(Amount::fromFen(500).text(QStringLiteral("$")), QStringLiteral("$5"));
    EXPECT_EQ(Amount().requestText(), QString()) << "never \"价格待确认\" in a request";
    // A request can carry a zero, so the empty string stands for unreadable alone.
    EXPECT_EQ(Amount::fromFen(0).requestText(), QStringLiteral("0"));
}

// Where a screen shows whole yuan, a half goes to the even yuan, as the phone's "%.f" did.
TEST(AmountTest, WholeYuanRoundAHalfToEven)
{
    // 19950 fen is 199.5 yuan and goes up to 200, but 19850 is 198.5 and goes down to 198. One fen
    // past the half, 19851, goes up to 199. Likewise 50 fen gives 0 and 150 gives 2, which
    // rounding halves upward would turn into 1 and 2.
    const std::pair<qint64, const char*> cases[] = {{19950, "200"}, {19850, "198"}, {19851, "199"}, {19949, "199"},
        {50, "0"}, {150, "2"}, {1, "0"}, {0, "0"}, {100000000, "1000000"}};
    for (const auto& [fen, whole] : cases) {
        SCOPED_TRACE(fen);
        EXPECT_EQ(Amount::fromFen(fen).figure(Amount::Places::Yuan), QString::fromLatin1(whole));
    }
    EXPECT_EQ(Amount().figure(Amount::Places::Yuan), QStringLiteral("价格待确认"));
    // The wording for a zero total or a free extra replaces the whole text, the caller's sign
    // included, in whole yuan as well.
    EXPECT_EQ(Amount::fromFen(0).totalText(QStringLiteral("¥ "), Amount::Places::Yuan), QStringLiteral("价格待确认"));
    EXPECT_EQ(Amount::fromFen(0).extraText(QStringLiteral("¥ "), Amount::Places::Yuan), QStringLiteral("免费"));
    EXPECT_EQ(Amount::fromFen(19960).text(QStringLiteral("¥ "), Amount::Places::Yuan), QStringLiteral("¥ 200"));
    EXPECT_EQ(Amount().requestText(Amount::Places::Yuan), QString());
}

// Sums stay in fen and carry an unreadable part through; a difference below 0 is none.
TEST(AmountTest, SumsKeepTheFenAndTheUnreadable)
{
    // Each part becomes whole fen before the addition, 10 + 20 = 30, so the binary noise of 0.1 +
    // 0.2 cannot reach the sum.
    EXPECT_EQ(Amount::read(0.1) + Amount::read(0.2), Amount::fromFen(30));
    // Two unreadable amounts compare equal, which is what lets this line state the result as
    // Amount().
    EXPECT_EQ(Amount::fromFen(43600) + Amount(), Amount());
    EXPECT_EQ(Amount::fromFen(100) - Amount::fromFen(30), Amount::fromFen(70));
    EXPECT_FALSE((Amount::fromFen(30) - Amount::fromFen(100)).isReadable());
    EXPECT_EQ(Amount::fromFen(1050) * 3, Amount::fromFen(3150));
    // The upper bound holds for results too: twice the largest amount is unreadable, not a bigger
    // number.
    EXPECT_FALSE((Amount::fromFen(Amount::kLargestFen) * 2).isReadable());
    EXPECT_LT(Amount::fromFen(1).sortKey(), Amount().sortKey()) << "the unreadable sort last";
}
