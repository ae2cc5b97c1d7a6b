/*
 * Turns single JSON values of an order reply into what a row stores. While a list is scanned,
 * readMember takes one member off the scanner, and the row's take then passes the result to text
 * or color. Rows built from a ready map never go through readMember, so color accepts both a
 * finished QColor and a map of channels.
 */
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

namespace
{
double channel(const QVariant& level)
{
    // A level floatValue cannot read counts as 0. 255 gives 1.0, 51 gives 0.2 and 300 is held at
    // 1.0, because fromRgbF takes channels from 0 to 1.
    return qBound(0.0, static_cast<double>(ValueReading::floatValue(level).value_or(0)) / 255.0, 1.0);
}
} // namespace

std::optional<QColor> OrderListReply::color(const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap channels = value.toMap();
    return QColor::fromRgbF(channel(channels.value(QStringLiteral("r"))), channel(channels.value(QStringLiteral("g"))),
        channel(channels.value(QStringLiteral("b"))), 1.0);
}

QVariant OrderListReply::readMember(JsonScanner& scanner)
{
    const JsonScanner::Kind kind = scanner.peek();
    if (kind == JsonScanner::Kind::Array) {
        // The list's content is dropped, yet the scanner must still move past it, or the caller's
        // next nextKey would start inside it.
        scanner.skipValue();
        return QVariant();
    }
    if (kind != JsonScanner::Kind::Object)
        return scanner.readScalar();
    // The channels as a dictionary would hold them: the last of a repeated key, anything but a
    // scalar reading 0.
    double levels[3] = {0, 0, 0};
    scanner.enterObject();
    QByteArrayView key;
    while (scanner.nextKey(&key)) {
        // Matched before the value is read, since a nested object's keys may reuse the key's
        // bytes.
        const int index = key == "r" ? 0 : key == "g" ? 1 : key == "b" ? 2 : -1;
        const JsonScanner::Kind member = scanner.peek();
        const bool scalar = member != JsonScanner::Kind::Object && member != JsonScanner::Kind::Array;
        const QVariant level = scalar ? scanner.readScalar() : (scanner.skipValue(), QVariant());
        if (index >= 0)
            levels[index] = channel(level);
    }
    return QColor::fromRgbF(levels[0], levels[1], levels[2], 1.0);
}
