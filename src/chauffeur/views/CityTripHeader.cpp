/*
 * Builds rows that a derived trip header places by index, keeping the labels so that the header's
 * setters can fill them later.
 */
#include "chauffeur/views/CityTripHeader.h"

CityTripHeader::CityTripHeader(QWidget* parent)
    : QWidget(parent)
{
}

QWidget* CityTripHeader::buildCityRow(int index, qreal width)
{
    QWidget* row = TripHeaderParts::row(this, index, QStringLiteral("用车城市"));
    m_isCityLabel = TripHeaderParts::value(row, TripHeaderParts::kValueX, width);
    return row;
}

QWidget* CityTripHeader::buildWhenRow(int index)
{
    QWidget* row = TripHeaderParts::row(this, index, QStringLiteral("用车时间"));
    // dateAndTime hands back plain pointers, so two locals take them before the guarded members
    // do.
    UILabel* date = nullptr;
    UILabel* time = nullptr;
    TripHeaderParts::dateAndTime(row, date, time);
    m_isDateLabel = date;
    m_isTimeLabel = time;
    return row;
}
