/*
 * Copies the place and takes the pin's coordinate from it.
 */
#include "places/models/PlaceMark.h"

PlaceMark::PlaceMark(const Place& place, QObject* parent)
    : QObject(parent)
    , m_coordinate{place.latitude(), place.longitude()}
    , m_place(place)
{
}
