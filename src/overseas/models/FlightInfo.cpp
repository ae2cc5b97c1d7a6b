#include "overseas/models/FlightInfo.h"

FlightInfo::FlightInfo(const QString& flightNo, const HolidayDate& arriveDate, const QString& arriveTime)
    : m_flightNo(flightNo)
    , m_arriveDate(arriveDate)
    , m_arriveTime(arriveTime)
{
}

bool FlightInfo::validateInfo()
{
    if (m_selected && m_flightNo.isEmpty()) {
        m_message = QStringLiteral("请输入航班号！");
        return false;
    }
    m_message = QString();
    return true;
}
