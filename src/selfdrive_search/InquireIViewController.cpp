/*
 * Takes the inquiry form from stored values to a pushed result list. Loading fills the m_selected
 * members from the main store or from defaults; the city, day and time callbacks then change
 * member, label and store together. A search copies its conditions into m_listSearch before the
 * list is pushed, and isSucess later writes that copy to the last-search store. The first
 * appearance reads that store for the reminder, which can push the same search again. A located
 * city can replace both cities of the form.
 */
#include "selfdrive_search/InquireIViewController.h"

#include "core/foundation/MVTSetting.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/AppPalette.h"
#include "core/ui/BeijingClock.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "places/CalendarViewController.h"
#include "places/CityInLandViewController.h"
#include "places/models/RegionType.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/DayTimeRow.h"
#include "selfdrive_search/InquireIInterfaceFile.h"
#include "selfdrive_search/ResultListParts.h"
#include "selfdrive_search/SearchListViewController.h"

#include <QTimeZone>

namespace
{
const QString kUserCityDidLocated = QStringLiteral("MVTUserCityDidLocated");
// Set in the main store as soon as a controller starts to listen for a located city, and again by
// the offer's third button.
const QString kNeverShowLocation = QStringLiteral("NeverShowLocation");
// This key and the next one carry no prefix in either store.
const QString kCompanIndex = QStringLiteral("companindex");
const QString kIsSelectedSear = QStringLiteral("isSelectedSear");
// The last-search store keeps the form's keys behind this.
const QString kLastSearchPrefix = QStringLiteral("搜索");
// Stands in the return label in place of a city name equal to the pick-up's.
const QString kSameAsRent = QStringLiteral("同取车地点");
const QString kDefaultTime = QStringLiteral("10:00");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// The form's keys, without the last-search store's prefix.
struct FormKeys {
    // These texts are the stored keys themselves, so changing one leaves values saved under the
    // old text unread. The main store uses them bare; the last-search store keeps the pick-up date
    // under "搜索取车日期".
    QString rentCityId = QStringLiteral("取车城市ID");
    QString rentCityName = QStringLiteral("取车城市名");
    QString returnCityId = QStringLiteral("还车城市ID");
    QString returnCityName = QStringLiteral("还车城市名");
    QString rentDate = QStringLiteral("取车日期");
    QString rentHoliday = QStringLiteral("取车日期节日");
    QString returnDate = QStringLiteral("还车日期");
    QString returnHoliday = QStringLiteral("还车日期节日");
    QString rentTime = QStringLiteral("取车时间");
    QString returnTime = QStringLiteral("还车时间");
};

const FormKeys& keys()
{
    // Built on the first call and shared by later ones, so a returned reference stays valid while
    // the program runs.
    static const FormKeys formKeys;
    return formKeys;
}

// A stored text, or no key at all for an absent one.
void putOrRemove(SharedPreference* store, const QString& value, const QString& key)
{
    if (value.isEmpty())
        store->remove(key);
    else
        store->putString(value, key);
}

// The id decides: without one there is no city, even if a name is stored. An id with an empty name
// still gives a Region.
std::optional<Region> storedCity(const SharedPreference* store, const QString& idKey, const QString& nameKey)
{
    const QString id = store->obtainString(idKey);
    if (id.isEmpty())
        return std::nullopt;
    return Region(id, store->obtainString(nameKey));
}

// A day of the form as its "yyyy-MM-dd" text, or nothing.
std::optional<HolidayDate> storedDay(const QString& text, const QString& holiday)
{
    if (text.isEmpty())
        return std::nullopt;
    const HolidayDate day(text, holiday);
    // A day without fields counts as no day, so the caller's fallback applies.
    if (!day.hasFields())
        return std::nullopt;
    return day;
}

// Goes back through the day's text; a text that isn't in the "yyyy-MM-dd" form gives an invalid
// QDate.
QDate dayOf(const HolidayDate& day)
{
    return QDate::fromString(day.dateString(), kDayFormat);
}

bool saveFiltersOn()
{
    // Absent counts as on, as the preference screen shows it.
    return ResultListParts::savesFilters();
}
} // namespace

InquireIViewController::InquireIViewController(QObject* parent)
    : BaseViewController(parent)
{
    // Registered at construction so that the build function is in place before the page is first
    // loaded.
    InquireIInterfaceFile::registerNib();
    ViewControllerExt::setTitleWithColor(this, QStringLiteral("国内租车"), Qt::black);
}

// The observer's lambda holds this, so it has to be removed before the object goes. The picker and
// the sheet are deleted through QPointers, which read null if either is already gone, and deleting
// null does nothing. The reminder is left alive and only loses its delegate, so a later tap on it
// doesn't reach a destroyed screen.
InquireIViewController::~InquireIViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    delete m_timeActionSheetPicker.data();
    delete m_locatedChoiceSheet.data();
    if (m_lastSearchReminder)
        m_lastSearchReminder->setDelegate(nullptr);
}

void InquireIViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // One picker serves both times and reports to actionSheetDone; m_timeFlag tells which time a
    // choice is for.
    if (!m_timeActionSheetPicker) {
        m_timeActionSheetPicker = new TimeActionSheetPicker(
            TimeActionSheetPicker::PickUpTime, this, [this](ActionSheetPicker* sheet) { actionSheetDone(sheet); },
            TimeActionSheetPicker::Action());
        m_timeActionSheetPicker->setSelectedTime(kDefaultTime);
    }
    if (m_conditionsView)
        ViewExt::strokeWithWidthWithColorWithRadius(m_conditionsView, 1, AppPalette::borderGrey(), 0);
    // Has to run before viewWillAppear, which decides on the reminder from the m_isSelectedSear
    // loaded here.
    loadSearchesFromLoc();
    SharedPreference* main = SharedPreference::mainSharedPreference();
    // Listening needs a screen that hasn't appeared yet, no earlier registration by this object
    // and an unset flag. The flag is committed at once, before any city is located, so a later
    // controller finds it set and doesn't listen.
    if (m_isFirstAppear && !m_observerRegistered && !main->obtainBOOL(kNeverShowLocation, false)) {
        m_observerRegistered = true;
        NotificationCenter::defaultCenter().addObserver(
            this, kUserCityDidLocated, [this](const QVariant&, const QVariantMap&) { locateSuccess(); });
        // The offer has one chance per installation.
        main->putBOOL(true, kNeverShowLocation);
        main->commit();
    }
}

// A city located while the screen was hidden is offered here, because locateSuccess shows its
// sheet only on a visible screen. The last search is looked up once per controller:
// m_isFirstAppear falls at the end, so coming back from a pushed picker or list skips that part.
void InquireIViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    m_didSelfAppear = true;
    if (!m_hadUserSelected && m_didLocateSuccess)
        showLocatedChoice();
    if (m_isFirstAppear && m_isSelectedSear) {
        // This also overwrites m_companIndex and m_isSelectedSear with the last-search store's
        // values. An empty pick-up date afterwards means there is no search to remind of.
        readLastSearch();
        if (!m_isSelectedSearrentDate.isEmpty())
            showLastSearchReminder();
    }
    m_isFirstAppear = false;
}

void InquireIViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // From here on a located city is only remembered, until viewWillAppear can offer it.
    m_didSelfAppear = false;
}

// An id without a name, or a name without an id, counts as no located city.
bool InquireIViewController::locatedCityKnown()
{
    const MVTSetting& setting = MVTSetting::instance();
    return !setting.currCityId().isEmpty() && !setting.currCityName().isEmpty();
}

// The time has to read as "HH:mm", such as "10:00"; another form gives an invalid QTime.
QDateTime InquireIViewController::beijingInstant(const HolidayDate& day, const QString& time)
{
    return BeijingClock::beijingDateTime(dayOf(day), QTime::fromString(time, QStringLiteral("HH:mm")));
}

// Restores the cities, then the days, then the times, and shows them together at the end. Stored
// cities are kept however old they are, whereas stored times count only along with the stored
// pick-up day.
void InquireIViewController::loadSearchesFromLoc()
{
    const SharedPreference* main = SharedPreference::mainSharedPreference();
    const FormKeys& key = keys();
    m_companIndex = main->obtainInt(kCompanIndex, 0);
    m_isSelectedSear = main->obtainBOOL(kIsSelectedSear, false);

    // A stored pick-up city also serves as the return city when none is stored for that. Without a
    // stored pick-up city the stored return city isn't looked at, and both become the located city
    // or, failing that, the default one.
    if (std::optional<Region> rent = storedCity(main, key.rentCityId, key.rentCityName)) {
        m_selectedRentCity = rent;
        m_selectedReturnCity = storedCity(main, key.returnCityId, key.returnCityName).value_or(*rent);
    } else {
        const MVTSetting& setting = MVTSetting::instance();
        const Region located = locatedCityKnown() ? Region(setting.currCityId(), setting.currCityName())
                                                  : Region(defaultCityId(), defaultCityName());
        m_selectedRentCity = located;
        m_selectedReturnCity = located;
    }

    // A stored day counts only while it starts at least 2 hours from now.
    const std::optional<HolidayDate> storedRent
        = storedDay(main->obtainString(key.rentDate), main->obtainString(key.rentHoliday));
    const QDateTime now = BeijingClock::now();
    // The day is tested by its midnight. At 21:30 on the 10th the limit is 23:30 that evening, so
    // the 11th at 00:00 passes; at 22:30 the limit is 00:30 on the 11th, and the 11th is given up
    // for the default. Today never passes.
    const bool storedUsed
        = storedRent && beijingInstant(*storedRent, QStringLiteral("00:00")) >= now.addSecs(kAdvanceHours * 3600);
    if (storedUsed) {
        m_selectedRentDate = storedRent;
        // A missing return day is worked out from the stored pick-up: the 11th gives the 13th.
        m_selectedReturnDate = storedDay(main->obtainString(key.returnDate), main->obtainString(key.returnHoliday))
                                   .value_or(storedRent->holidayDateAfterDays(kReturnAfterDays));
    } else {
        // The date is taken in Beijing's zone, as the device's own zone may already be on another
        // day. With today the 1st, the pick-up falls on the 8th and the return on the 10th.
        const QDate today = now.toTimeZone(BeijingClock::timeZone()).date();
        m_selectedRentDate = HolidayDate(today.toString(kDayFormat), QString()).holidayDateAfterDays(kDefaultAfterDays);
        m_selectedReturnDate = m_selectedRentDate->holidayDateAfterDays(kReturnAfterDays);
    }

    const QString storedRentTime = main->obtainString(key.rentTime);
    // Once the stored day is given up, both times go back to 10:00. With the day kept, a missing
    // return time takes the pick-up's.
    if (!storedRentTime.isEmpty() && storedUsed) {
        m_selectedRentTime = storedRentTime;
        m_selectedReturnTime = main->obtainString(key.returnTime, storedRentTime);
    } else {
        m_selectedRentTime = kDefaultTime;
        m_selectedReturnTime = kDefaultTime;
    }
    displayLocHistory(m_selectedRentDate, m_selectedReturnDate, m_selectedRentTime, m_selectedReturnTime,
        m_selectedRentCity, m_selectedReturnCity);
}

// Writes the whole form rather than the changed part, so the stored values belong together. The
// empty prefix selects the bare keys.
void InquireIViewController::saveSearchesToLoc()
{
    writeForm(SharedPreference::mainSharedPreference(), QString(), formTexts());
}

// An absent city or day gives empty texts, which writeForm turns into removed keys.
// actionDoSearching keeps the same result as its copy of the search.
InquireIViewController::SearchTexts InquireIViewController::formTexts() const
{
    return SearchTexts{m_selectedRentCity ? m_selectedRentCity->regionId() : QString(),
        m_selectedRentCity ? m_selectedRentCity->name() : QString(),
        m_selectedReturnCity ? m_selectedReturnCity->regionId() : QString(),
        m_selectedReturnCity ? m_selectedReturnCity->name() : QString(),
        m_selectedRentDate ? m_selectedRentDate->dateString() : QString(),
        m_selectedRentDate ? m_selectedRentDate->holiday() : QString(),
        m_selectedReturnDate ? m_selectedReturnDate->dateString() : QString(),
        m_selectedReturnDate ? m_selectedReturnDate->holiday() : QString(), m_selectedRentTime, m_selectedReturnTime};
}

// Brings the remembered search into the shape of formTexts, so isSucess can record a repeated
// search just like one from the form.
InquireIViewController::SearchTexts InquireIViewController::lastSearchTexts() const
{
    return SearchTexts{m_isSelectedSearrentCity ? m_isSelectedSearrentCity->regionId() : QString(),
        m_isSelectedSearrentCity ? m_isSelectedSearrentCity->name() : QString(),
        m_isSelectedSearreturnCity ? m_isSelectedSearreturnCity->regionId() : QString(),
        m_isSelectedSearreturnCity ? m_isSelectedSearreturnCity->name() : QString(), m_isSelectedSearrentDate,
        m_isSelectedSearrentHoliday, m_isSelectedSearreturnDate, m_isSelectedSearreturnHoliday,
        m_isSelectedSearrentTime, m_isSelectedSearreturnTime};
}

// The ten texts come from the search passed in, but the count and the flag come from the members,
// so these have to be up to date before the call. Nothing is committed until all of them are put.
void InquireIViewController::writeForm(SharedPreference* store, const QString& prefix, const SearchTexts& search) const
{
    const FormKeys& key = keys();
    // Our store ignores a put without a value, so an absent value takes its key away
    // rather than leaving an older one behind (the holiday of an ordinary day above all).
    const auto put
        = [store, &prefix](const QString& value, const QString& name) { putOrRemove(store, value, prefix + name); };
    put(search.rentCityId, key.rentCityId);
    put(search.rentCityName, key.rentCityName);
    put(search.returnCityId, key.returnCityId);
    put(search.returnCityName, key.returnCityName);
    put(search.rentDate, key.rentDate);
    put(search.rentHoliday, key.rentHoliday);
    put(search.returnDate, key.returnDate);
    put(search.returnHoliday, key.returnHoliday);
    put(search.rentTime, key.rentTime);
    put(search.returnTime, key.returnTime);
    store->putInt(m_companIndex, kCompanIndex);
    store->putBOOL(m_isSelectedSear, kIsSelectedSear);
    store->commit();
}

void InquireIViewController::displayLocHistory(const std::optional<HolidayDate>& rentDate,
    const std::optional<HolidayDate>& returnDate, const QString& rentTime, const QString& returnTime,
    const std::optional<Region>& rentCity, const std::optional<Region>& returnCity)
{
    Q_UNUSED(rentTime);
    Q_UNUSED(returnTime);
    if (rentDate)
        displayDate(*rentDate, m_rentMonthLabel, m_rentDayLabel, m_rentWeekLabel, m_rentHolidyLabel);
    if (returnDate)
        displayDate(*returnDate, m_returnMonthLabel, m_returnDayLabel, m_returnWeekLabel, m_returnHolidyLabel);
    if (rentCity) {
        if (m_rentCityLabel)
            m_rentCityLabel->setText(rentCity->name());
        if (m_returnCityLabel) {
            // The cities are compared by name here. With pick-up 上海, a return of 上海 or none shows
            // "同取车地点", and a different return shows its own name. Without a pick-up city neither
            // label changes.
            const bool same = !returnCity || returnCity->name() == rentCity->name();
            m_returnCityLabel->setText(same ? kSameAsRent : returnCity->name());
        }
    }
    if (m_rentTimeLabel)
        m_rentTimeLabel->setText(m_selectedRentTime);
    if (m_returnTimeLabel)
        m_returnTimeLabel->setText(m_selectedReturnTime);
}

void InquireIViewController::displayDate(
    const HolidayDate& date, UILabel* month, UILabel* day, UILabel* week, UILabel* holiday)
{
    DayTimeRow::showDate(date, month, day, week, holiday);
}

// Leaves the dates out, so their labels keep their text. The empty times do no harm, as the time
// labels are filled from the members.
void InquireIViewController::displayCities()
{
    displayLocHistory(std::nullopt, std::nullopt, QString(), QString(), m_selectedRentCity, m_selectedReturnCity);
}

// Cities.

void InquireIViewController::go2SelectRentCity()
{
    willBeginSelectRegion(m_selectedRentCity, std::nullopt, RegionTypePickupCity, std::nullopt, std::nullopt);
}

void InquireIViewController::go2SelectReturnCity()
{
    willBeginSelectRegion(m_selectedReturnCity, m_selectedRentCity, RegionTypeReturnCity, std::nullopt, std::nullopt);
}

// Of the four regions only the first is used, to preselect a city in the picker. The type says
// which side is being chosen, and didSelectedRegion branches on it.
void InquireIViewController::willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>&,
    int type, const std::optional<Region>&, const std::optional<Region>&)
{
    auto* picker = new CityInLandViewController(type);
    picker->setDelegate(this);
    picker->setSelectedRegionId(region ? region->regionId() : QString());
    // Without a navigation controller nothing would take the new picker, so it is deleted here.
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(picker, true);
    else
        delete picker;
}

// A new pick-up city replaces the return city too, so a one-way trip has to be chosen after it. A
// return city with another id brings up the fee prompt: with pick-up "345", a return of "20" does
// and "345" doesn't. m_hadUserSelected goes up in either case, so a city located later isn't
// offered over the user's choice.
void InquireIViewController::didSelectedRegion(const Region& region, int type)
{
    m_hadUserSelected = true;
    if (type == RegionTypePickupCity) {
        if (m_rentCityLabel)
            m_rentCityLabel->setText(region.name());
        if (m_returnCityLabel)
            m_returnCityLabel->setText(kSameAsRent);
        m_selectedRentCity = region;
        m_selectedReturnCity = region;
    } else if (type == RegionTypeReturnCity) {
        if (m_returnCityLabel)
            m_returnCityLabel->setText(region.name());
        m_selectedReturnCity = region;
        if (!m_selectedRentCity || region.regionId() != m_selectedRentCity->regionId())
            showOneWayPrompt();
    }
    saveSearchesToLoc();
}

// Shows nothing once checkedChange has switched this prompt off.
void InquireIViewController::showOneWayPrompt()
{
    if (!PromptDialogManager::sharedPromptDialogManager()->isEnableForKey(oneWayPrompt(), true))
        return;
    auto* alert = new CustomAlertView(QString(),
        QStringLiteral("Movanta提示您：\n还车城市与取车城市不一样将可能产生异地还车费，一般收费约为1元/"
                       "公里，具体收费请与租车公司确认。"),
        nullptr, QStringLiteral("知道了"));
    alert->setCheckBoxDelegate(this);
    alert->show();
}

// The stored state says whether to show the prompt, which is the reverse of the box: a ticked box
// is stored as false.
void InquireIViewController::checkedChange(CheckboxView*, bool value)
{
    // Ticked means "不再提醒".
    PromptDialogManager::sharedPromptDialogManager()->setState(!value, oneWayPrompt());
}

// Days.

void InquireIViewController::go2SelectRentDate()
{
    willBeginSelectDate(m_selectedRentDate, CalendarViewController::CalendarTypePickup);
}

void InquireIViewController::go2SelectReturnDate()
{
    willBeginSelectDate(m_selectedReturnDate, CalendarViewController::CalendarTypeReturn);
}

void InquireIViewController::willBeginSelectDate(const std::optional<HolidayDate>& date, int type)
{
    auto* picker = new CalendarViewController(type, date, CalendarViewController::kDomesticWindow);
    picker->setDelegate(this);
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(picker, true);
    else
        delete picker;
}

// A pick-up day makes this method call itself once with the return type, which goes straight to
// the lower half and ends there. A pick-up on the 3rd sets the return to the 5th, even if another
// return day had been chosen before.
void InquireIViewController::didSelectedHolidayDate(const HolidayDate& date, int type)
{
    if (type == CalendarViewController::CalendarTypePickup) {
        displayDate(date, m_rentMonthLabel, m_rentDayLabel, m_rentWeekLabel, m_rentHolidyLabel);
        m_selectedRentDate = date;
        saveSearchesToLoc();
        // The return always follows two days after a new pick-up day.
        didSelectedHolidayDate(date.holidayDateAfterDays(kReturnAfterDays), CalendarViewController::CalendarTypeReturn);
        return;
    }
    displayDate(date, m_returnMonthLabel, m_returnDayLabel, m_returnWeekLabel, m_returnHolidyLabel);
    m_selectedReturnDate = date;
    saveSearchesToLoc();
}

// Times.

void InquireIViewController::go2SelectRentTime()
{
    // The flag has to be set before willBeginSelectTime, which chooses the sheet's type from it;
    // actionSheetDone reads it again when the sheet is confirmed.
    m_timeFlag = 0;
    willBeginSelectTime(m_selectedRentTime);
}

void InquireIViewController::go2SelectReturnTime()
{
    m_timeFlag = 1;
    willBeginSelectTime(m_selectedReturnTime);
}

void InquireIViewController::willBeginSelectTime(const QString& time)
{
    if (!m_timeActionSheetPicker)
        return;
    // Both times share this sheet, so its type and its time are set anew before each showing.
    m_timeActionSheetPicker->changePickerTypeTo(
        m_timeFlag == 0 ? TimeActionSheetPicker::PickUpTime : TimeActionSheetPicker::ReturnTime);
    m_timeActionSheetPicker->setSelectedTime(time);
    m_timeActionSheetPicker->show();
}

// A pick-up choice is applied twice: first to the pick-up and then, with the flag turned to 1, to
// the return. Choosing 09:00 for the pick-up makes both 09:00, while a return choice changes the
// return alone. The second pass ends in the return branch, so it happens only once. The flag stays
// at 1 until go2SelectRentTime clears it.
void InquireIViewController::actionSheetDone(ActionSheetPicker* picker)
{
    auto* times = qobject_cast<TimeActionSheetPicker*>(picker);
    if (!times)
        return;
    const QString time = times->obtainTimeString();
    if (m_timeFlag == 1) {
        if (m_returnTimeLabel)
            m_returnTimeLabel->setText(time);
        m_selectedReturnTime = time;
        saveSearchesToLoc();
        return;
    }
    if (m_rentTimeLabel)
        m_rentTimeLabel->setText(time);
    m_selectedRentTime = time;
    saveSearchesToLoc();
    // The return takes the same time of day.
    m_timeFlag = 1;
    actionSheetDone(picker);
}

// Searching.

void InquireIViewController::actionDoSearching()
{
    // A form with a part missing ends the search without a message.
    if (!m_selectedRentDate || !m_selectedReturnDate || !m_selectedRentCity || !m_selectedReturnCity)
        return;
    const QDateTime rent = beijingInstant(*m_selectedRentDate, m_selectedRentTime);
    const QDateTime giveBack = beijingInstant(*m_selectedReturnDate, m_selectedReturnTime);
    const QDateTime now = BeijingClock::now();
    // Both limits are inclusive. At 10:00 a pick-up at 12:00 the same day passes and one at 11:59
    // doesn't; after a 12:00 pick-up the return may be at 16:00 but not at 15:59.
    if (rent < now.addSecs(kAdvanceHours * 3600)) {
        ViewControllerExt::alertTitle(this, QString(), QStringLiteral("请至少提前%1小时订车").arg(kAdvanceHours));
        return;
    }
    if (giveBack < rent.addSecs(kShortestHours * 3600)) {
        ViewControllerExt::alertTitle(this, QString(), QStringLiteral("最短租期为%1小时").arg(kShortestHours));
        return;
    }
    // Copied before the push because the list reports back later, and isSucess then has to record
    // this search rather than whatever the form holds by that time.
    m_listSearch = formTexts();
    pushSearchList(*m_selectedRentCity, *m_selectedReturnCity, m_selectedRentDate->dateString(),
        m_selectedReturnDate->dateString(), m_selectedRentTime, m_selectedReturnTime);
    // Raised before saving so that it reaches the main store, where the next controller finds it
    // and looks for a last search.
    m_isSelectedSear = true;
    saveSearchesToLoc();
}

void InquireIViewController::pushSearchList(const Region& rentCity, const Region& returnCity, const QString& rentDate,
    const QString& returnDate, const QString& rentTime, const QString& returnTime)
{
    UINavigationController* navigation = navigationController();
    // Checked before the list is created, so nothing is left over when there is nowhere to push
    // it.
    if (!navigation)
        return;
    auto* list = new SearchListViewController;
    list->setRentCity(rentCity);
    list->setReturnCity(returnCity);
    list->setRentDate(rentDate);
    list->setReturnDate(returnDate);
    list->setRentTime(rentTime);
    list->setReturnTime(returnTime);
    list->setSearchListDelegate(this);
    navigation->pushViewController(list, true);
}

// Turns the filter text into a number of companies and records the search. An empty text gives 0;
// a text without a bar is read as the number itself, so "3" gives 3 and a text that is no number
// gives 0. With bars the first piece is skipped and the non-zero numbers after it are counted:
// "x|5|0|8" gives 2. If no list was opened before, the form itself is recorded.
void InquireIViewController::isSucess(const QString& text)
{
    if (text.isEmpty()) {
        m_companIndex = 0;
    } else if (!text.contains(QLatin1Char('|'))) {
        m_companIndex = text.toInt();
    } else {
        const QStringList pieces = text.split(QLatin1Char('|'));
        m_companIndex = 0;
        for (int i = 1; i < pieces.size(); ++i) {
            if (pieces.at(i).toInt() != 0)
                ++m_companIndex;
        }
    }
    // The search that reached the list, which is not the form's after "再搜一次".
    writeForm(
        SharedPreference::isSelectedSearSharedPreference(), kLastSearchPrefix, m_listSearch.value_or(formTexts()));
}

// The last search.

void InquireIViewController::readLastSearch()
{
    // Reads back what writeForm put there: the texts behind the prefix, the count and the flag
    // without it. The form's own cities, days and times stay as they are.
    const SharedPreference* last = SharedPreference::isSelectedSearSharedPreference();
    const FormKeys& key = keys();
    const auto text = [last](const QString& name) { return last->obtainString(kLastSearchPrefix + name); };
    m_isSelectedSearrentCity
        = storedCity(last, kLastSearchPrefix + key.rentCityId, kLastSearchPrefix + key.rentCityName);
    m_isSelectedSearreturnCity
        = storedCity(last, kLastSearchPrefix + key.returnCityId, kLastSearchPrefix + key.returnCityName);
    m_isSelectedSearrentDate = text(key.rentDate);
    m_isSelectedSearreturnDate = text(key.returnDate);
    m_isSelectedSearrentHoliday = text(key.rentHoliday);
    m_isSelectedSearreturnHoliday = text(key.returnHoliday);
    m_isSelectedSearrentTime = text(key.rentTime);
    m_isSelectedSearreturnTime = text(key.returnTime);
    m_companIndex = last->obtainInt(kCompanIndex, 0);
    m_isSelectedSear = last->obtainBOOL(kIsSelectedSear, false);
}

void InquireIViewController::showLastSearchReminder()
{
    const QString city = m_isSelectedSearrentCity ? m_isSelectedSearrentCity->name() : QString();
    // The two-argument arg fills both places in one pass, so a "%2" inside a city name wouldn't be
    // replaced by the date.
    QString message = QStringLiteral("您最近一次的搜索:\n•%1 %2\n").arg(city, m_isSelectedSearrentDate);
    // The company line needs both the saved-filters preference and a count of at least 1;
    // otherwise the message ends after the date.
    if (saveFiltersOn() && m_companIndex >= 1)
        message += QStringLiteral("•筛选了%1家租车公司").arg(m_companIndex);
    auto* alert = new UIAlertView(
        QStringLiteral("提示信息"), message, this, QStringLiteral("知道了"), {QStringLiteral("再搜一次")});
    // Kept before the alert is shown, so that its click can be told from another alert's.
    m_lastSearchReminder = alert;
    alert->show();
}

// The cancel button does more than close the alert: if a located city is known, that city replaces
// both cities of the form. The other button repeats the last search.
void InquireIViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    if (alertView != m_lastSearchReminder)
        return;
    if (buttonIndex == alertView->cancelButtonIndex()) {
        if (locatedCityKnown())
            takeLocatedCity();
        return;
    }
    actionDoIsSvaeSearching();
}

// Leaves the form untouched and gives the list the stored texts, with an empty Region for a
// missing city. Replacing m_listSearch first makes isSucess record this search and not the form's.
void InquireIViewController::actionDoIsSvaeSearching()
{
    // The stored search as it was, without the time checks.
    m_listSearch = lastSearchTexts();
    pushSearchList(m_isSelectedSearrentCity.value_or(Region()), m_isSelectedSearreturnCity.value_or(Region()),
        m_isSelectedSearrentDate, m_isSelectedSearreturnDate, m_isSelectedSearrentTime, m_isSelectedSearreturnTime);
    m_isSelectedSear = true;
}

// The located city.

void InquireIViewController::locateSuccess()
{
    // A notification without a full id and name changes nothing. Otherwise the success is
    // remembered even while the screen is hidden, so that viewWillAppear can make the offer.
    if (!locatedCityKnown())
        return;
    m_didLocateSuccess = true;
    if (!m_hadUserSelected && m_didSelfAppear)
        showLocatedChoice();
}

// The flag goes up first, so neither caller comes here again, even when no sheet follows. The
// sheet needs a pick-up that is still the default city and a located city that differs from it:
// pick-up "345" with located "20" asks, while pick-up "7" or located "345" doesn't.
void InquireIViewController::showLocatedChoice()
{
    m_hadUserSelected = true;
    const MVTSetting& setting = MVTSetting::instance();
    const QString rentId = m_selectedRentCity ? m_selectedRentCity->regionId() : QString();
    if (rentId == setting.currCityId() || rentId != defaultCityId())
        return;
    auto* sheet
        = new UIActionSheet(QStringLiteral("定位到您当前在%1，需要切换为取车城市吗").arg(setting.currCityName()), this,
            QStringLiteral("不用了"), QStringLiteral("好的"), {QStringLiteral("取消并且不再提醒")});
    m_locatedChoiceSheet = sheet;
    // Without a key window there is nowhere to show the sheet, so it is deleted and
    // m_locatedChoiceSheet reads null again.
    if (UIWindow* window = UIWindow::keyWindow())
        sheet->showInView(window);
    else
        delete sheet;
}

// The destructive button "好的" switches both cities and the cancel button changes nothing. The
// remaining button stores the flag that viewDidLoad tests before it starts to listen.
void InquireIViewController::actionSheetClickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex)
{
    if (actionSheet != m_locatedChoiceSheet)
        return;
    if (buttonIndex == actionSheet->destructiveButtonIndex()) {
        takeLocatedCity();
    } else if (buttonIndex != actionSheet->cancelButtonIndex()) {
        SharedPreference* main = SharedPreference::mainSharedPreference();
        main->putBOOL(true, kNeverShowLocation);
        main->commit();
    }
}

// Expects a known located city, as it builds the Region without checking. The labels follow at
// once, but the main store gets the new cities only with the next saveSearchesToLoc.
void InquireIViewController::takeLocatedCity()
{
    const MVTSetting& setting = MVTSetting::instance();
    const Region located(setting.currCityId(), setting.currCityName());
    m_selectedRentCity = located;
    m_selectedReturnCity = located;
    displayCities();
}
