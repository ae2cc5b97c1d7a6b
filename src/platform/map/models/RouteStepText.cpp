/*
 * Builds one instruction sentence by testing the manoeuvre's type in a fixed order: departure,
 * arrival, roundabout, straight on, and last a plain turn by its modifier. The helpers return
 * pieces that bring their own leading word or comma, or are empty, so they join without a stray
 * separator. Nothing is kept between calls.
 */
#include "platform/map/models/RouteStepText.h"

#include <cmath>

namespace
{
struct Turn {
    const char* modifier;
    const char* text;
};

const Turn kTurns[] = {
    {"uturn", "掉头"},
    {"sharp right", "向右急转"},
    {"right", "右转"},
    {"slight right", "向右前方"},
    {"straight", "直行"},
    {"slight left", "向左前方"},
    {"left", "左转"},
    {"sharp left", "向左急转"},
};

QString onStreet(const QString& street)
{
    return street.trimmed().isEmpty() ? QString() : QStringLiteral("进入") + street.trimmed();
}

QString distanceText(int metres, bool onFoot)
{
    if (metres <= 0)
        return QString();
    return (onFoot ? QStringLiteral(",步行%1米") : QStringLiteral(",行驶%1米")).arg(metres);
}
} // namespace

int RouteStepText::directionFromBearing(double bearing)
{
    if (!std::isfinite(bearing))
        return 0;
    const long units = std::lround(bearing / 30.0);
    // The remainder keeps its sign in C++, so 12 is added: -30 gives -1, then 11. 350 rounds up to
    // 12 and wraps to 0.
    return static_cast<int>(((units % 12) + 12) % 12);
}

QString RouteStepText::compassName(double bearing)
{
    static const char* const kNames[] = {"北", "东北", "东", "东南", "南", "西南", "西", "西北"};
    if (!std::isfinite(bearing))
        return QString::fromUtf8(kNames[0]);
    // Each name covers 22.5° to either side: 22 is still north, 23 is north-east, and 338 rounds
    // to 8, north again.
    const long sector = std::lround(bearing / 45.0);
    return QString::fromUtf8(kNames[((sector % 8) + 8) % 8]);
}

QString RouteStepText::turnText(const QString& modifier)
{
    for (const Turn& turn : kTurns) {
        if (modifier == QLatin1String(turn.modifier))
            return QString::fromUtf8(turn.text);
    }
    return QStringLiteral("继续前进");
}

QString RouteStepText::describe(const Manoeuvre& manoeuvre, bool onFoot)
{
    const QString& type = manoeuvre.type;
    const QString street = manoeuvre.street.trimmed();
    const QString distance = distanceText(manoeuvre.metres, onFoot);
    if (type == QLatin1String("depart")) {
        const QString along = street.isEmpty() ? QString() : QStringLiteral(",沿") + street;
        // The arg call with several values fills all places in one pass, so a "%1" inside a street
        // name stays as it is.
        return QStringLiteral("从起点向%1出发%2%3").arg(compassName(manoeuvre.bearingAfter), along, distance);
    }
    if (type == QLatin1String("arrive"))
        return QStringLiteral("到达终点");
    if (type.contains(QLatin1String("roundabout")) || type.contains(QLatin1String("rotary"))) {
        const QString out
            = manoeuvre.exit > 0 ? QStringLiteral("从第%1出口离开").arg(manoeuvre.exit) : QStringLiteral("离开");
        return QStringLiteral("进入环岛,%1%2%3").arg(out, onStreet(street), distance);
    }
    if (type == QLatin1String("new name")
        || (type == QLatin1String("continue") && manoeuvre.modifier == QLatin1String("straight")))
        return QStringLiteral("继续沿%1前进%2").arg(street.isEmpty() ? QStringLiteral("当前道路") : street, distance);
    // A "continue" with a bend also ends here: "left" with 200 driven metres and no street gives
    // "左转,行驶200米".
    return turnText(manoeuvre.modifier) + onStreet(street) + distance;
}
