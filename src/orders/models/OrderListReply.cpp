#include "orders/models/OrderListReply.h"

#include "core/foundation/ValueReading.h"

QString OrderListReply::text(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value.toString();
    default:
        return QString();
    }
}

std::optional<QColor> OrderListReply::color(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap channels = value.toMap();
    const auto channel = [&channels](const char* key) {
        const float level = ValueReading::floatValue(channels.value(QLatin1String(key))).value_or(0);
        return qBound(0.0, static_cast<double>(level) / 255.0, 1.0);
    };
    return QColor::fromRgbF(channel("r"), channel("g"), channel("b"), 1.0);
}
