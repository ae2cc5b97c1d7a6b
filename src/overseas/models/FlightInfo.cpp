#include "overseas/models/FlightInfo.h"

#include "core/foundation/EnteredText.h"

FlightInfo::FlightInfo(const QString& flightNo, const HolidayDate& arriveDate, const QString& arriveTime)
    : m_flightNo(flightNo)
    , m_arriveDate(arriveDate)
    , m_arriveTime(arriveTime)
{
}

bool FlightInfo::validateInfo()
{
    if (m_selected && EnteredText::isBlank(m_flightNo)) {
        m_message = QStringLiteral("请输入航班号！");
        return false;
    }
    // The rental company holds the car by this number: an airline's code and digits.
    if (m_selected && !EnteredText::isFlightNumber(m_flightNo)) {
        m_message = QStringLiteral("航班号格式不正确！");
        return false;
    }
    m_message = QString();
    return true;
}
