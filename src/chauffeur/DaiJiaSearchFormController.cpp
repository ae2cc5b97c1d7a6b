/*
 * Keeps the day, time and filter flag of a chauffeur search form in step with its labels and its
 * preference store. The first appearance calls the subclass's loadSearchesFromLoc; after that the
 * pickers report to didSelectedHolidayDate and actionSheetDone, which change the state, refresh
 * the labels and save. pushQuoteList copies the same state into the result list. Subclasses supply
 * the store and the load and save steps, and can build these on restoreDayTimeAndFlag and
 * putDayTimeAndFlag.
 */
#include "chauffeur/DaiJiaSearchFormController.h"

#include "chauffeur/DaiJiaSearchListViewController.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/AppPalette.h"
#include "core/ui/BeijingClock.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "places/CalendarViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/DayTimeRow.h"

namespace
{
const QString kDate = QStringLiteral("日期");
const QString kHoliday = QStringLiteral("周");
const QString kDaiJiaSearchFormControllerTime = QStringLiteral("时间");
const QString kFilter = QStringLiteral("筛选");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// Reads the day and an "HH:mm" time as Beijing wall-clock time, so comparisons with the current
// moment don't depend on the device's time zone.
QDateTime beijingInstant(const HolidayDate& day, const QString& time)
{
    return BeijingClock::beijingDateTime(
        QDate::fromString(day.dateString(), kDayFormat), QTime::fromString(time, QStringLiteral("HH:mm")));
}
} // namespace

QString DaiJiaSearchFormController::tooEarlyMessage()
{
    return QStringLiteral("请至少提前%1小时订车").arg(kAdvanceHours);
}

DaiJiaSearchFormController::DaiJiaSearchFormController(
    const QString& nibName, const QString& title, const QString& serviceTypeId, QObject* parent)
    : BaseViewController(nibName, parent)
    , m_serviceTypeId(serviceTypeId)
{
    ViewControllerExt::setTitle(this, title);
}

DaiJiaSearchFormController::~DaiJiaSearchFormController()
{
    // The QPointer is null if the picker has already been destroyed, and deleting null does
    // nothing.
    delete m_timeActionSheetPicker.data();
}

void DaiJiaSearchFormController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    displayLayers();
    genTimeActionSheetPicker();
}

void DaiJiaSearchFormController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Loads once only: coming back from a pushed screen must keep the choices in memory rather
    // than read them again.
    if (m_firstAppear)
        loadSearchesFromLoc();
    m_firstAppear = false;
}

void DaiJiaSearchFormController::didReceiveMemoryWarning()
{
    BaseViewController::didReceiveMemoryWarning();
    // Makes the next appearance load from the store again, which is why the current choices are
    // saved right here.
    m_firstAppear = true;
    saveSearchesToLoc();
}

void DaiJiaSearchFormController::genTimeActionSheetPicker()
{
    // A repeated call keeps the existing picker; a second one would replace the only pointer to
    // the first.
    if (m_timeActionSheetPicker)
        return;
    m_timeActionSheetPicker = new TimeActionSheetPicker(
        TimeActionSheetPicker::PickUpTime, this, [this](ActionSheetPicker* sheet) { actionSheetDone(sheet); },
        TimeActionSheetPicker::Action());
    m_timeActionSheetPicker->setSelectedTime(defaultTime());
}

void DaiJiaSearchFormController::displayLayers()
{
    if (m_conditionsView)
        ViewExt::strokeWithWidthWithColorWithRadius(m_conditionsView, 1, AppPalette::borderGrey(), 0);
}

void DaiJiaSearchFormController::showPromptDialog(const QString& message)
{
    showPromptDialog(QString(), message);
}

void DaiJiaSearchFormController::showPromptDialog(const QString& title, const QString& message)
{
    ViewControllerExt::alertTitle(this, title, message);
}

// Takes over the controller it is given: without a navigation controller it is deleted at once, so
// callers must not touch it after this call.
void DaiJiaSearchFormController::pushPicker(UIViewController* picker)
{
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(picker, true);
    else
        delete picker;
}

// The day.

void DaiJiaSearchFormController::go2SelectDate()
{
    willBeginSelectDate(m_selectedDate, CalendarViewController::CalendarTypePickup);
}

void DaiJiaSearchFormController::willBeginSelectDate(const std::optional<HolidayDate>& date, int type)
{
    auto* picker = new CalendarViewController(type, date, CalendarViewController::kChauffeurWindow);
    picker->setDelegate(this);
    pushPicker(picker);
}

void DaiJiaSearchFormController::didSelectedHolidayDate(const HolidayDate& date, int)
{
    displayDate(date);
    // Has to be set before the save, which reads the member and not the argument.
    m_selectedDate = date;
    saveSearchesToLoc();
}

void DaiJiaSearchFormController::displayDate(const HolidayDate& date)
{
    DayTimeRow::showDate(date, m_rentMonthLabel, m_rentDayLabel, m_rentWeekLabel, m_rentHolidyLabel);
}

// The time.

void DaiJiaSearchFormController::go2SelectTime()
{
    willBeginSelectTime(m_selectedTime);
}

void DaiJiaSearchFormController::willBeginSelectTime(const QString& time)
{
    if (!m_timeActionSheetPicker)
        return;
    // Set before each showing, so that the sheet opens at the form's current time and not at the
    // one last turned to.
    m_timeActionSheetPicker->setSelectedTime(time);
    m_timeActionSheetPicker->show();
}

void DaiJiaSearchFormController::actionSheetDone(ActionSheetPicker* picker)
{
    auto* times = qobject_cast<TimeActionSheetPicker*>(picker);
    if (!times)
        return;
    // Runs before the save so that a subclass keeping the hour and minute can store them with the
    // rest; selectedTime() still returns the old time at this point.
    timeChosen(times->obtainHourString(), times->obtainMinuteString());
    m_selectedTime = times->obtainTimeString();
    displayTime();
    saveSearchesToLoc();
}

// Does nothing by default, for forms content with the joined time string.
void DaiJiaSearchFormController::timeChosen(const QString&, const QString&) { }

void DaiJiaSearchFormController::displayTime()
{
    if (m_isTimeLabel)
        m_isTimeLabel->setText(m_selectedTime);
}

void DaiJiaSearchFormController::isShai()
{
    // Saved at once, so the flag is stored even if no further search is made.
    m_isFiltersBrand = true;
    saveSearchesToLoc();
}

// The store.

void DaiJiaSearchFormController::restoreDayTimeAndFlag()
{
    const SharedPreference* preferences = store();
    m_isFiltersBrand = preferences->obtainBOOL(kFilter, false);
    const QString holiday = preferences->obtainString(kHoliday);
    const QString storedDay = preferences->obtainString(kDate);
    const QDateTime now = BeijingClock::now();
    const HolidayDate stored(storedDay, holiday);
    // A stored day counts only while it starts at least 2 hours from now, in Beijing time.
    if (!storedDay.isEmpty() && stored.hasFields()
        && beijingInstant(stored, QStringLiteral("00:00")) >= now.addSecs(kStoredDayHours * 3600)) {
        // The stored day is measured from its 00:00. At 21:00 tomorrow is 3 hours away and is
        // kept; at 23:00 it is 1 hour away and gives way to the default. Today has already begun,
        // so it never qualifies.
        m_selectedDate = stored;
    } else {
        // Today is taken from the Beijing calendar, which can be a day off the device's own, and
        // the default is counted 7 days on from it.
        const QDate today = now.toTimeZone(BeijingClock::timeZone()).date();
        m_selectedDate = HolidayDate(today.toString(kDayFormat), QString()).holidayDateAfterDays(kDefaultAfterDays);
    }
    m_selectedTime = preferences->obtainString(kDaiJiaSearchFormControllerTime, defaultTime());
    // Both branches above set the day, so it can be dereferenced here.
    displayDate(*m_selectedDate);
    displayTime();
}

void DaiJiaSearchFormController::putDayTimeAndFlag() const
{
    SharedPreference* preferences = store();
    // Without a chosen day the stored day and holiday stay as they were, while the time and the
    // flag are still written.
    if (m_selectedDate) {
        preferences->putString(m_selectedDate->dateString(), kDate);
        // An ordinary day takes an older holiday name away.
        if (m_selectedDate->holiday().isEmpty())
            preferences->remove(kHoliday);
        else
            preferences->putString(m_selectedDate->holiday(), kHoliday);
    }
    preferences->putString(m_selectedTime, kDaiJiaSearchFormControllerTime);
    preferences->putBOOL(m_isFiltersBrand, kFilter);
}

bool DaiJiaSearchFormController::startsTooSoon() const
{
    // A missing day counts as too soon, so a form that checks this first cannot search without
    // one.
    if (!m_selectedDate)
        return true;
    // The comparison is strict: at exactly 09:00 a start at 14:59 is too soon, while 15:00 is
    // accepted.
    return beijingInstant(*m_selectedDate, m_selectedTime) < BeijingClock::now().addSecs(kAdvanceHours * 3600);
}

// The search.

void DaiJiaSearchFormController::pushQuoteList(DaiJiaSearchListViewController* list)
{
    list->daijiaTyId = m_serviceTypeId;
    // Day and time are joined by a space into one "yyyy-MM-dd HH:mm" string.
    list->daijiaDate = (m_selectedDate ? m_selectedDate->dateString() : QString()) + QLatin1Char(' ') + m_selectedTime;
    list->selectedDate = m_selectedDate;
    list->isFiltersBrand = m_isFiltersBrand;
    list->setTarget(this);
    list->setIsShai([this] { isShai(); });
    // Everything is filled in before this call, since pushPicker may delete the list; only the
    // form's own state is used afterwards.
    pushPicker(list);
    saveSearchesToLoc();
}
