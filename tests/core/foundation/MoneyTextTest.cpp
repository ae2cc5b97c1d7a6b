/*
 * Checks the display text of amounts, including values that are not finite.
 */
#include "core/foundation/MoneyText.h"

#include <gtest/gtest.h>

#include <limits>

// Rounding comes before the sign is settled: -0.001 rounds to zero and must show "0", not "-0",
// while 2.999 carries up to "3".
TEST(MoneyTextTest, ShowsAtMostTwoDecimalsWithoutTrailingZerosOrExponent)
{
    const struct {
        double amount;
        const char* text;
    } cases[] = {{12345.67, "12345.67"}, {1000000, "1000000"}, {99.5, "99.5"}, {120, "120"}, {0, "0"}, {-0.001, "0"},
        {2.999, "3"}, {-15.2, "-15.2"}, {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MoneyText::text(c.amount), QString::fromLatin1(c.text));
    }
}
