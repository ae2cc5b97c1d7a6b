/*
 * Trims the text and appends 厢 just when the whole of it parses as an int, so "2.5" stays bare.
 */
#include "core/foundation/CompartmentText.h"

QString CompartmentText::text(const QString& compartment)
{
    const QString body = compartment.trimmed();
    if (body.isEmpty() || body == QLatin1String("0"))
        return QString();
    bool count = false;
    body.toInt(&count);
    return count ? QStringLiteral("%1厢").arg(body) : body;
}
