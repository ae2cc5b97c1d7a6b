/*
 * Turns coordinates into polyline text and back. Both directions keep a running latitude and
 * longitude as whole units and pass the differences through one pair of helpers. These must stay
 * exact inverses in chunk size, offset and sign folding, and both sides need the same precision.
 */
#include "platform/map/models/EncodedPolyline.h"

#include <cmath>
#include <optional>

namespace
{
// One signed value from the text at the position; nothing when the text ends first or holds
// a character outside the format's range.
std::optional<qint64> readValue(const QString& text, qsizetype& at)
{
    qint64 result = 0;
    int shift = 0;
    while (at < text.size()) {
        const int chunk = text.at(at++).unicode() - 63;
        // Refuses characters below '?' or above '~', and a fourteenth chunk, whose shift of 65
        // would pass the width of the result.
        if (chunk < 0 || chunk > 63 || shift > 60)
            return std::nullopt;
        result |= static_cast<qint64>(chunk & 0x1f) << shift;
        shift += 5;
        // A chunk without the 0x20 bit ends the value. The lowest bit is the sign: '@' gives 1,
        // which is odd and reads as -1.
        if (chunk < 0x20)
            return (result & 1) ? ~(result >> 1) : (result >> 1);
    }
    return std::nullopt;
}

void writeValue(qint64 value, QString& out)
{
    // Folds the sign into the lowest bit: 3 becomes 6 and -3 becomes 5.
    quint64 folded = value < 0 ? ~(static_cast<quint64>(value) << 1) : static_cast<quint64>(value) << 1;
    while (folded >= 0x20) {
        out.append(QChar(static_cast<char16_t>((0x20 | (folded & 0x1f)) + 63)));
        folded >>= 5;
    }
    out.append(QChar(static_cast<char16_t>(folded + 63)));
}
} // namespace

QList<MapCoordinate> EncodedPolyline::decode(const QString& text, double precision)
{
    QList<MapCoordinate> points;
    qsizetype at = 0;
    qint64 latitude = 0;
    qint64 longitude = 0;
    while (at < text.size()) {
        const std::optional<qint64> dLatitude = readValue(text, at);
        const std::optional<qint64> dLongitude = dLatitude ? readValue(text, at) : std::nullopt;
        if (!dLongitude)
            break;
        latitude += *dLatitude;
        longitude += *dLongitude;
        points.append(MapCoordinate{latitude / precision, longitude / precision});
    }
    return points;
}

QString EncodedPolyline::encode(const QList<MapCoordinate>& points, double precision)
{
    QString out;
    qint64 lastLatitude = 0;
    qint64 lastLongitude = 0;
    for (const MapCoordinate& point : points) {
        // Rounded before the difference is taken, so rounding errors do not add up along the line.
        const qint64 latitude = std::llround(point.latitude * precision);
        const qint64 longitude = std::llround(point.longitude * precision);
        writeValue(latitude - lastLatitude, out);
        writeValue(longitude - lastLongitude, out);
        lastLatitude = latitude;
        lastLongitude = longitude;
    }
    return out;
}
