/*
 * Checks amounts that may carry a minus, such as a discount within a price. Each value is read
 * into a sign and a magnitude, and the tests join the two again as signed fen to compare them.
 * Unreadable is a state of its own: it passes through sums and is never taken for zero.
 */
#include "core/foundation/SignedAmount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace
{
// The fen with the sign, or none when unreadable.
std::optional<qint64> signedFen(const SignedAmount& part)
{
    const std::optional<qint64> fen = part.magnitude().fen();
    if (!fen)
        return std::nullopt;
    // The magnitude carries no sign, so it has to be put back here: -12.5 yuan is held as 1250 fen
    // and a negative flag, and gives -1250.
    return part.isNegative() ? -*fen : *fen;
}
} // namespace

// A part of a price keeps a minus the reply puts before it; its figure is read by the amount's
// one rule, so what the amount cannot read stays unreadable with or without a sign.
TEST(SignedAmountTest, ReadsAMinusBeforeWhatAnAmountReads)
{
    // A case without fen expects the value to be unreadable, which differs from a readable 0.
    struct Case {
        const char* name;
        QVariant value;
        std::optional<qint64> fen;
    };
    const Case cases[] = {
        {"a charge", 30, 3000},
        {"a charge as text", QStringLiteral("12.5"), 1250},
        {"a discount", -30, -3000},
        {"a discount with fen", -12.5, -1250},
        {"a discount as text", QStringLiteral(" -35.50 "), -3550},
        {"a discount as a whole number", QVariant(qint64(-546)), -54600},
        {"minus zero", QStringLiteral("-0"), 0},
        {"minus zero as a number", -0.0, 0},
        {"below ten million", -10000000.01, std::nullopt},
        {"two minuses", QStringLiteral("--5"), std::nullopt},
        {"minus words", QStringLiteral("-abc"), std::nullopt},
        {"minus NaN", QStringLiteral("-NaN"), std::nullopt},
        {"minus infinity", -std::numeric_limits<double>::infinity(), std::nullopt},
        {"a minus alone", QStringLiteral("-"), std::nullopt},
        {"false", false, std::nullopt},
        {"true", true, std::nullopt},
        {"null", QVariant::fromValue(nullptr), std::nullopt},
        {"missing", QVariant(), std::nullopt},
    };
    // All four views of a part are checked against the one expected figure, so they cannot drift
    // apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SignedAmount part = SignedAmount::read(c.value);
        EXPECT_EQ(signedFen(part), c.fen);
        EXPECT_EQ(part.isReadable(), c.fen.has_value());
        // An unreadable part counts as 0 here, so it must not report a charge.
        EXPECT_EQ(part.isCharged(), c.fen.value_or(0) > 0);
        // What is charged never goes below 0.
        EXPECT_EQ(part.charged().fen(), c.fen ? std::optional<qint64>(std::max<qint64>(*c.fen, 0)) : std::nullopt);
    }
}

TEST(SignedAmountTest, SumsKeepTheSignAndAnUnreadablePartSpoilsThem)
{
    // An Amount converts to a SignedAmount without a sign of its own.
    const SignedAmount fee = Amount::fromFen(3000);
    const SignedAmount off = SignedAmount::read(-50);
    EXPECT_EQ(signedFen(fee + off), -2000);
    // -5000 - 5000 + 3000 + 3000 = -4000: the running sum goes below zero and partly back.
    EXPECT_EQ(signedFen(off + off + fee + fee), -4000);
    EXPECT_EQ(signedFen(fee + -fee), 0);
    // A sum of zero must not keep a minus from either part.
    EXPECT_FALSE((fee + -fee).isNegative());
    EXPECT_EQ(signedFen(off * 3), -15000);
    EXPECT_EQ(signedFen(-off), 5000);
    EXPECT_FALSE((fee + SignedAmount()).isReadable());
    // A negative factor gives no figure; the unary minus is the way to turn the sign.
    EXPECT_FALSE((off * -1).isReadable());
    // 9 and 2 million yuan each lie within the limit of ten million, but their sum of 11 million
    // does not.
    EXPECT_FALSE((-SignedAmount::fromYuan(9000000) + -SignedAmount::fromYuan(2000000)).isReadable())
        << "a sum below what a rental can cost is no figure";
    EXPECT_EQ(signedFen(SignedAmount::fromYuan(-3)), -300);
}
