/*
 * Turns an amount into short decimal text, without a currency.
 */
#include "core/foundation/MoneyText.h"

#include <cmath>

QString MoneyText::text(double amount)
{
    if (!std::isfinite(amount))
        return QStringLiteral("0");
    QString text = QString::number(amount, 'f', 2);
    // Stops at the point, so zeros of the whole part stay: "100.00" becomes "100.", then "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
