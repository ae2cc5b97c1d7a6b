/*
 * Answers the holidays path by working the breaks out afresh for each request.
 */
#include "HolidayService.h"

#include "HolidayBreaks.h"
#include "StandinServer.h"

// Only a reference is kept, so the configuration must outlive the service.
HolidayService::HolidayService(const StandinConfig& config)
    : m_config(config)
{
}

void HolidayService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/Interface/Holidays.php"), QStringLiteral("text"), this, &HolidayService::holidays);
}

StandinReply HolidayService::holidays(const StandinRequest&) const
{
    const int year = m_config.today().year();
    return StandinReply::jsonText(HolidayBreaks::replyText(HolidayBreaks::breaksOfYears(year, year + 1)));
}
