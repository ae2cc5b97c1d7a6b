/*
 * Writes prices from whole fen: AmountReading::cents() reads the yuan or gives nothing, and the
 * text is built from its result.
 */
#include "core/foundation/PriceText.h"

#include "core/foundation/AmountReading.h"
#include "core/foundation/MoneyText.h"

#include <QVariant>

QString PriceText::shown(double yuan, const QString& currency)
{
    const std::optional<qint64> fen = AmountReading::cents(QVariant(yuan));
    if (!fen)
        return AmountReading::unreadableText();
    // Compares the fen count, not the double, so the test for free is exact.
    if (*fen == 0)
        return QStringLiteral("免费");
    return currency + MoneyText::text(double(*fen) / 100.0);
}

QString PriceText::figure(double yuan)
{
    const std::optional<qint64> fen = AmountReading::cents(QVariant(yuan));
    return fen ? MoneyText::text(double(*fen) / 100.0) : AmountReading::unreadableText();
}

bool PriceText::isReadable(double yuan)
{
    return AmountReading::cents(QVariant(yuan)).has_value();
}
