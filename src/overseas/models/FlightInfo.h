#pragma once

#include "places/models/HolidayDate.h"

#include <QString>

// The arrival flight of an overseas booking picked up at an airport. Only a selected flight
// needs its number; date and time are not checked.
class FlightInfo
{
public:
    FlightInfo() = default;
    // initWithFlightNo:arriveDate:arriveTime:
    FlightInfo(const QString& flightNo, const HolidayDate& arriveDate, const QString& arriveTime);

    bool validateInfo();

    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    QString flightNo() const { return m_flightNo; }
    void setFlightNo(const QString& flightNo) { m_flightNo = flightNo; }
    HolidayDate arriveDate() const { return m_arriveDate; }
    void setArriveDate(const HolidayDate& date) { m_arriveDate = date; }
    QString arriveTime() const { return m_arriveTime; }
    void setArriveTime(const QString& time) { m_arriveTime = time; }
    QString message() const { return m_message; }

private:
    bool m_selected = false;
    QString m_flightNo;
    HolidayDate m_arriveDate;
    QString m_arriveTime;
    QString m_message;
};
