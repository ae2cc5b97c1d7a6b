/*
 * Turns an optional amount into screen text; the test is for presence, so a real 0 is still
 * printed as money.
 */
#include "orders/OrderAmountText.h"

#include "core/foundation/AmountReading.h"
#include "core/foundation/MoneyText.h"

QString OrderAmountText::text(const std::optional<double>& amount)
{
    return amount ? MoneyText::text(*amount) : AmountReading::unreadableText();
}

QString OrderAmountText::yuan(const std::optional<double>& amount)
{
    return amount ? QStringLiteral("￥") + MoneyText::text(*amount) : AmountReading::unreadableText();
}
