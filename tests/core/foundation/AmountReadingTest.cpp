/*
 * Checks how loosely typed values become amounts, first as yuan in a float and then as whole fen.
 * Both tests run a table of QVariants through AmountReading and compare optionals, so a refused
 * value stays distinct from an amount of 0. The second test also checks that price and cents
 * accept the same values and that a price converts back to the same fen.
 */
#include "core/foundation/AmountReading.h"

#include <gtest/gtest.h>

#include <limits>

TEST(AmountReadingTest, OnlyNumbersInRangeAreAmounts)
{
    struct Case {
        const char* name;
        QVariant value;
        // Empty means the value must be refused. 0.0f is a real amount, so the row for 0.0 fails
        // if zero is taken as absent.
        std::optional<float> amount;
    };
    const Case cases[] = {
        {"an integer", 329, 329.0f},
        {"a real 0", 0.0, 0.0f},
        {"a real", 20.5, 20.5f},
        {"a text with spaces around", QStringLiteral(" 300.5 "), 300.5f},
        {"the largest", AmountReading::kLargest, float(AmountReading::kLargest)},
        {"negative", -329, std::nullopt},
        {"a negative text", QStringLiteral("-1"), std::nullopt},
        {"beyond any price", 1e308, std::nullopt},
        {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"a NaN text", QStringLiteral("NaN"), std::nullopt},
        {"words", QStringLiteral("面议"), std::nullopt},
        {"a number followed by words", QStringLiteral("12元"), std::nullopt},
        {"an empty text", QString(), std::nullopt},
        {"a boolean", true, std::nullopt},
        {"a list", QVariantList{1}, std::nullopt},
        {"absent", QVariant(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AmountReading::amountValue(c.value), c.amount);
    }
}

// The rule every price on screen and in a request follows: a finite amount from 0 to the
// largest, kept to the fen; anything else waits for a readable price.
TEST(AmountReadingTest, APriceIsKeptToTheFenAndComparedInFen)
{
    struct Case {
        const char* name;
        QVariant value;
        std::optional<qint64> fen;
    };
    // 299.9f widens to about 299.899994, so the expected 29990 needs rounding to the nearest fen;
    // cutting off the decimals would give 29989.
    const Case cases[] = {
        {"two decimals", 12345.67, 1234567},
        {"a million", 1000000, 100000000},
        {"a sum with binary noise", 0.1 + 0.2, 30},
        {"zero", 0, 0},
        {"a text with a trailing zero", QStringLiteral("35.50"), 3550},
        {"a float that means 299.9", QVariant(299.9f), 29990},
        {"negative", -546, std::nullopt},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"1e308", 1e308, std::nullopt},
        {"above ten million", 10000000.01, std::nullopt},
        {"words", QStringLiteral("abc"), std::nullopt},
        {"null", QVariant::fromValue(nullptr), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AmountReading::cents(c.value), c.fen);
        EXPECT_EQ(AmountReading::price(c.value).has_value(), c.fen.has_value());
        // A refused row has no price to dereference, so the way back to fen is checked for
        // readable rows.
        if (c.fen) {
            EXPECT_EQ(AmountReading::centsOf(*AmountReading::price(c.value)), *c.fen);
        }
    }
    EXPECT_EQ(AmountReading::centsOf(299.9), AmountReading::centsOf(299.9f));
}
