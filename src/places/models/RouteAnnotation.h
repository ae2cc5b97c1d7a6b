#pragma once

#include "platform/map/models/MapPointAnnotation.h"

// A marker of a drawn route on the store map: its kind and, for a step, the heading of its
// arrow in degrees.
class RouteAnnotation : public MapPointAnnotation
{
    Q_OBJECT
public:
    enum Type { Start = 0, End = 1, BusStop = 2, RailStop = 3, Step = 4 };

    explicit RouteAnnotation(QObject* parent = nullptr);

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int degree() const { return m_degree; }
    void setDegree(int degree) { m_degree = degree; }

private:
    int m_type = Start;
    int m_degree = 0;
};
