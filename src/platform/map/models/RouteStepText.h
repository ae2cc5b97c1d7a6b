#pragma once

#include <QString>

// The Chinese text of one manoeuvre of a driving or walking route, from the routing server's
// manoeuvre type and modifier, the street taken and the distance that follows.
class RouteStepText
{
public:
    struct Manoeuvre {
        QString type;
        QString modifier;
        QString street;
        int metres = 0;
        double bearingAfter = 0;
        int exit = 0;
    };

    static QString describe(const Manoeuvre& manoeuvre, bool onFoot);
    // The heading in units of 30° clockwise from north, 0 to 11.
    static int directionFromBearing(double bearing);
    // "东", "东北", ... for the heading.
    static QString compassName(double bearing);

private:
    static QString turnText(const QString& modifier);
};
