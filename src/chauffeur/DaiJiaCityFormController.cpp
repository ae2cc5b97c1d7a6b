/*
 * Holds the part shared by forms that ask for one city, a day and a time of day. The city arrives
 * from the region picker, the hour and minute from timeChosen, and all are kept as text.
 * restoreCityDayAndTime and putCityDayAndTime move them from and to the store, using the same
 * keys, and fillQuoteList copies them into the quote list.
 */
#include "chauffeur/DaiJiaCityFormController.h"

#include "chauffeur/DaiJiaSearchListViewController.h"
#include "core/storage/SharedPreference.h"
#include "places/models/RegionType.h"

namespace
{
const QString kCityId = QStringLiteral("城市Id");
const QString kCityName = QStringLiteral("城市名");
const QString kDaiJiaCityFormControllerTime = QStringLiteral("时间");
const QString kHour = QStringLiteral("时");
const QString kMinute = QStringLiteral("分");
} // namespace

void DaiJiaCityFormController::go2SelectCity()
{
    willBeginSelectRegion(m_selectedCity, std::nullopt, RegionTypeChauffeurCity, std::nullopt, std::nullopt);
}

void DaiJiaCityFormController::didSelectedRegion(const Region& region, int type)
{
    if (type == RegionTypeChauffeurCity) {
        // Compared before the new city replaces the old; with no city held the result is false.
        setIsFiltersBrand(m_selectedCity && region.name() == m_selectedCity->name());
        m_selectedCity = region;
        displayCity();
    }
    saveSearchesToLoc();
}

// Changes only the held values; nothing is stored here.
void DaiJiaCityFormController::timeChosen(const QString& hour, const QString& minute)
{
    m_hour = hour;
    m_minute = minute;
}

bool DaiJiaCityFormController::restoreCityDayAndTime()
{
    // Returns whether a city was stored, so a caller can tell restored values from defaults.
    const SharedPreference* preferences = store();
    const bool stored = preferences->obtainObject(kCityId).isValid();
    m_selectedCity = stored ? Region(preferences->obtainString(kCityId), preferences->obtainString(kCityName))
                            : Region(defaultCityId(), defaultCityName());
    // The time key, not the hour or minute key, decides whether both are read; without it they
    // become 10:00.
    if (preferences->obtainObject(kDaiJiaCityFormControllerTime).isValid()) {
        m_hour = preferences->obtainString(kHour);
        m_minute = preferences->obtainString(kMinute);
    } else {
        m_hour = QStringLiteral("10");
        m_minute = QStringLiteral("00");
    }
    restoreDayTimeAndFlag();
    return stored;
}

void DaiJiaCityFormController::putCityDayAndTime() const
{
    SharedPreference* preferences = store();
    // With no city the stored one stays.
    if (m_selectedCity) {
        preferences->putString(m_selectedCity->regionId(), kCityId);
        preferences->putString(m_selectedCity->name(), kCityName);
    }
    preferences->putString(m_hour, kHour);
    preferences->putString(m_minute, kMinute);
    putDayTimeAndFlag();
}

void DaiJiaCityFormController::fillQuoteList(DaiJiaSearchListViewController* list) const
{
    // The id is passed as text, empty when no city is held.
    list->daijiaCityId = m_selectedCity ? m_selectedCity->regionId() : QString();
    list->daiJiaCity = m_selectedCity ? m_selectedCity->name() : QString();
    list->hour = m_hour;
    list->minute = m_minute;
}
