#include "core/foundation/AmountReading.h"

#include <gtest/gtest.h>

#include <limits>

TEST(AmountReadingTest, OnlyNumbersInRangeAreAmounts)
{
    struct Case {
        const char* name;
        QVariant value;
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
