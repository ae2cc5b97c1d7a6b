/*
 * Keeps the row parts common to its subclasses and returns the whole set, from which a subclass
 * takes its own place labels.
 */
#include "chauffeur/views/AirportTripHeader.h"

AirportTripHeader::AirportTripHeader(QWidget* parent)
    : QWidget(parent)
{
}

TripHeaderParts::AirportRows AirportTripHeader::buildRows()
{
    const TripHeaderParts::AirportRows rows = TripHeaderParts::airportRows(this);
    m_isView1 = rows.view1;
    m_isView2 = rows.view2;
    m_isShangcheCity = rows.boardingCity;
    m_isXiacheCity = rows.alightingCity;
    m_isDate = rows.date;
    m_isTime = rows.time;
    return rows;
}
