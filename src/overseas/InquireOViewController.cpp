/*
 * Runs the overseas car hire form: pick-up and return country, city and point, two days, two times
 * and a one-way switch. The optional members hold the choice and the labels only mirror it.
 * Loading restores the members from the shared store or fills in defaults; after that a picker,
 * the calendar or the time sheet reports back, the members below the changed one are cleared or
 * refilled, the labels are redrawn and the whole form is saved. Searching checks the members,
 * saves once more and pushes the result list. The switch changes the layout and decides whether
 * the return places count in the search.
 */
#include "overseas/InquireOViewController.h"

#include "core/storage/SharedPreference.h"
#include "core/ui/BeijingClock.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "overseas/CityOutLandViewController.h"
#include "overseas/CountryViewController.h"
#include "overseas/InquireOInterfaceFile.h"
#include "overseas/PointOutLandViewController.h"
#include "overseas/SearchListWViewController.h"
#include "places/CalendarViewController.h"
#include "places/models/RegionType.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/DayTimeRow.h"

namespace
{

const QString kIsOff = QStringLiteral("isoff");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kSwitchTitle = QStringLiteral("我要异地还车");
const QColor kSwitchOff(136, 136, 136);
const QColor kSwitchOn(57, 171, 211);
const QColor kBlockFrame(200, 200, 200);

const QString kChooseRentCity = QStringLiteral("选择取车城市");
const QString kChooseRentPoint = QStringLiteral("选择取车地点");
const QString kChooseReturnCountry = QStringLiteral("选择还车国家");
const QString kChooseReturnCity = QStringLiteral("选择还车城市");
const QString kChooseReturnPoint = QStringLiteral("选择还车地点");
const QString kSameCountry = QStringLiteral("同取车国家");
const QString kSameCity = QStringLiteral("同取车城市");
const QString kSamePoint = QStringLiteral("同取车点");

// The store's keys.
struct FormKeys {
    // These texts are the keys under which earlier choices are already stored on a device, so
    // changing one makes its saved value unreachable.
    QString rentCountryId = QStringLiteral("国际租车-取车国家ID");
    QString rentCountryName = QStringLiteral("国际租车-取车国家名");
    QString rentCityId = QStringLiteral("国际租车-取车城市ID");
    QString rentCityName = QStringLiteral("国际租车-取车城市名");
    QString rentPointId = QStringLiteral("国际租车-取车点ID");
    QString rentPointName = QStringLiteral("国际租车-取车点名");
    QString returnCountryId = QStringLiteral("国际租车-还车国家ID");
    QString returnCountryName = QStringLiteral("国际租车-还车国家名");
    QString returnCityId = QStringLiteral("国际租车-还车城市ID");
    QString returnCityName = QStringLiteral("国际租车-还车城市名");
    QString returnPointName = QStringLiteral("国际租车-还车点名");
    QString rentDate = QStringLiteral("国际租车-取车日期");
    QString returnDate = QStringLiteral("国际租车-还车日期");
    QString rentTime = QStringLiteral("国际租车-取车时间");
    QString returnTime = QStringLiteral("国际租车-还车时间");
};

const FormKeys& keys()
{
    static const FormKeys formKeys;
    return formKeys;
}

// One of the two layouts of the form, with and without the return rows.
struct SwitchLayout {
    QRectF returnConditions;
    QRectF timeConditions;
    QRectF prompt;
    QRectF search;
    QColor title;
    qreal contentHeight;
    qreal returnRowsAlpha;
};

// With the switch on, the return block grows by three rows of 40, from 30 to 150, and everything
// below it moves down by 120: 172 to 292, 302 to 422, 330 to 450. The content height grows by 130,
// which leaves 10 under the search button. The "off" frames repeat those in
// InquireOInterfaceFile::build, so the two have to be changed together.
const SwitchLayout& layoutFor(bool on)
{
    static const SwitchLayout off{QRectF(10, 136, 300, 30), QRectF(10, 172, 300, 130), QRectF(24, 302, 250, 22),
        QRectF(10, 330, 300, 37), kSwitchOff, 367, 0};
    static const SwitchLayout one{QRectF(10, 136, 300, 150), QRectF(10, 292, 300, 130), QRectF(24, 422, 250, 22),
        QRectF(10, 450, 300, 37), kSwitchOn, 497, 1};
    return on ? one : off;
}

// An absent text takes its key away, as the store ignores a put without a value.
void putOrRemove(SharedPreference* store, const QString& value, const QString& key)
{
    // The test is for null, not for empty: an empty text is still stored. idOf, nameOf and
    // nameEnOf return a null text for an absent place, and that is what removes the key.
    if (value.isNull())
        store->remove(key);
    else
        store->putString(value, key);
}

// A place made from the store: its id, and its name also as its English name.
std::optional<Region> storedPlace(const SharedPreference* store, const QString& idKey, const QString& nameKey)
{
    // The id decides whether there is a place at all; a name stored without an id is ignored.
    const QString id = store->obtainString(idKey);
    if (id.isEmpty())
        return std::nullopt;
    return Region(id, store->obtainString(nameKey));
}

// An absent place gives a null text, so two absent places compare as equal. The callers that
// compare names rely on knowing this.
QString nameOf(const std::optional<Region>& place)
{
    return place ? place->name() : QString();
}

QString nameEnOf(const std::optional<Region>& place)
{
    return place ? place->nameEn() : QString();
}

QString idOf(const std::optional<Region>& place)
{
    return place ? place->regionId() : QString();
}

void setText(UILabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

} // namespace

InquireOViewController::InquireOViewController(QObject* parent)
    : BaseViewController(parent)
{
    // The interface file has to be in the registry before the view is first loaded.
    InquireOInterfaceFile::registerNib();
    ViewControllerExt::setTitle(this, QStringLiteral("国际租车"));
}

InquireOViewController::~InquireOViewController()
{
    // The sheet lives on the window, not on the form.
    delete m_timeActionSheetPicker.data();
}

void InquireOViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The order matters from here on. The places must be restored before setIsOffsiteCBoxStatus
    // compares them, and the check box must exist before its state is set.
    genTimeActionSheetPicker();
    displayLayers();
    loadSearchesFromLoc();
    addIsOffsiteCheckBox();
    setIsOffsiteCBoxStatus();
}

void InquireOViewController::viewDidLayoutSubviews()
{
    // viewIfLoaded is used so that a layout pass does not itself cause the view to be loaded.
    if (m_scrollView && viewIfLoaded())
        ViewExt::setFrame(m_scrollView, QRectF(viewIfLoaded()->rect()));
}

void InquireOViewController::genTimeActionSheetPicker()
{
    if (m_timeActionSheetPicker)
        return;
    // One sheet serves both times. m_timeFlag tells actionSheetDone which of them an answer
    // belongs to.
    m_timeActionSheetPicker = new TimeActionSheetPicker(
        TimeActionSheetPicker::PickUpTime, this, [this](ActionSheetPicker* sheet) { actionSheetDone(sheet); },
        TimeActionSheetPicker::Action());
    m_timeActionSheetPicker->setSelectedTime(defaultTime());
}

void InquireOViewController::displayLayers()
{
    for (QWidget* block : {m_conditionsView.data(), m_returnconditionsView.data(), m_timeconditionsView.data()}) {
        if (block)
            ViewExt::strokeWithWidthWithColorWithRadius(block, 1, kBlockFrame, 0);
    }
}

// Joins the day's date text with an "HH:mm" text and reads the result as Beijing time. The time of
// day held inside the HolidayDate plays no part, which matters for the default days, as they carry
// one.
QDateTime InquireOViewController::beijingInstant(const HolidayDate& day, const QString& time)
{
    return BeijingClock::beijingDateTime(
        QDate::fromString(day.dateString(), kDayFormat), QTime::fromString(time, QStringLiteral("HH:mm")));
}

// Restoring and saving.

void InquireOViewController::loadSearchesFromLoc()
{
    const SharedPreference* main = SharedPreference::mainSharedPreference();
    const FormKeys& key = keys();
    m_isOff = main->obtainBOOL(kIsOff, false);

    m_selectedRentCountry = storedPlace(main, key.rentCountryId, key.rentCountryName);
    m_selectedReturnCountry.reset();
    m_selectedRentCity.reset();
    // A stored city is read only together with a stored country. Without one, the default country
    // is used for both pick-up and return, and the check further down then leaves the stored
    // return country unread.
    if (m_selectedRentCountry) {
        m_selectedRentCity = storedPlace(main, key.rentCityId, key.rentCityName);
    } else {
        m_selectedRentCountry = Region(defaultCountryId(), defaultCountryName());
        m_selectedReturnCountry = m_selectedRentCountry;
    }
    m_selectedRentPoint = storedPlace(main, key.rentPointId, key.rentPointName);
    if (!m_selectedReturnCountry)
        m_selectedReturnCountry = storedPlace(main, key.returnCountryId, key.returnCountryName);
    m_selectedReturnCity = storedPlace(main, key.returnCityId, key.returnCityName);
    // The return point is kept by its English name alone, which serves as its id.
    const QString returnPoint = main->obtainString(key.returnPointName);
    m_selectedReturnPoint
        = returnPoint.isEmpty() ? std::nullopt : std::optional<Region>(Region(returnPoint, returnPoint));

    // A stored pick-up day counts while it starts at least 4 hours from now (Beijing time).
    const QDateTime now = BeijingClock::now();
    const QString storedRent = main->obtainString(key.rentDate);
    const HolidayDate storedRentDay(storedRent, QString());
    // The day is measured from its midnight, not from the stored time. At 21:00 on 10 May the
    // limit is 01:00 on the 11th, so a stored 11 May is dropped and 12 May is kept; at exactly
    // 20:00 the limit is midnight and 11 May still passes.
    const bool restored = !storedRent.isEmpty() && storedRentDay.hasFields()
        && beijingInstant(storedRentDay, QStringLiteral("00:00")) >= now.addSecs(kAdvanceHours * 3600);
    if (restored) {
        m_selectedRentDate = storedRentDay;
        // The return day is looked at only when the pick-up day was kept. If it cannot be read, it
        // is worked out from the pick-up day instead.
        const HolidayDate storedReturnDay(main->obtainString(key.returnDate), QString());
        m_selectedReturnDate
            = storedReturnDay.hasFields() ? storedReturnDay : storedRentDay.holidayDateAfterDays(kReturnAfterDays);
    } else {
        // The defaults keep the time of day they were made at.
        m_selectedRentDate = HolidayDate(now, QString()).holidayDateAfterDays(kDefaultAfterDays);
        m_selectedReturnDate = m_selectedRentDate->holidayDateAfterDays(kReturnAfterDays);
    }
    const QString storedRentTime = main->obtainString(key.rentTime);
    // The stored times are tied to the stored day: once the day has fallen back to the default,
    // both times do too. A missing return time takes the pick-up time.
    if (restored && !storedRentTime.isEmpty()) {
        m_selectedRentTime = storedRentTime;
        m_selectedReturnTime = main->obtainString(key.returnTime, storedRentTime);
    } else {
        m_selectedRentTime = defaultTime();
        m_selectedReturnTime = defaultTime();
    }
    // Comes last, since it draws from the members set above.
    displayLocHistory(m_selectedRentDate, m_selectedReturnDate, m_selectedRentTime, m_selectedReturnTime,
        m_selectedRentCountry, m_selectedRentCity, m_selectedRentPoint, m_selectedReturnCountry, m_selectedReturnCity,
        m_selectedReturnPoint);
}

// Writes the whole form each time rather than the one changed value. Choosing a place clears
// others that depend on it, and their keys have to go as well, or the next load would bring back a
// city or point that no longer fits.
void InquireOViewController::saveSearchesToLoc()
{
    SharedPreference* main = SharedPreference::mainSharedPreference();
    const FormKeys& key = keys();
    const auto put = [main](const QString& value, const QString& name) { putOrRemove(main, value, name); };
    // The pick-up country is never taken away.
    if (m_selectedRentCountry) {
        main->putString(m_selectedRentCountry->regionId(), key.rentCountryId);
        main->putString(m_selectedRentCountry->name(), key.rentCountryName);
    }
    put(idOf(m_selectedRentCity), key.rentCityId);
    put(nameOf(m_selectedRentCity), key.rentCityName);
    put(idOf(m_selectedRentPoint), key.rentPointId);
    // For points it is the English name that goes under the name key. storedPlace then gives it
    // back as both names, so the label shows the same text after a restart.
    put(nameEnOf(m_selectedRentPoint), key.rentPointName);
    put(idOf(m_selectedReturnCountry), key.returnCountryId);
    put(nameOf(m_selectedReturnCountry), key.returnCountryName);
    put(idOf(m_selectedReturnCity), key.returnCityId);
    put(nameOf(m_selectedReturnCity), key.returnCityName);
    put(nameEnOf(m_selectedReturnPoint), key.returnPointName);
    if (m_selectedRentDate)
        main->putString(m_selectedRentDate->dateString(), key.rentDate);
    if (m_selectedReturnDate)
        main->putString(m_selectedReturnDate->dateString(), key.returnDate);
    main->putString(m_selectedRentTime, key.rentTime);
    main->putString(m_selectedReturnTime, key.returnTime);
    main->putBOOL(m_isOff, kIsOff);
    // One commit closes the whole set of changes.
    main->commit();
}

// Showing.

void InquireOViewController::displayLocHistory(const std::optional<HolidayDate>& rentDate,
    const std::optional<HolidayDate>& returnDate, const QString& rentTime, const QString& returnTime,
    const std::optional<Region>& rentCountry, const std::optional<Region>& rentCity,
    const std::optional<Region>& rentPiont, const std::optional<Region>& returnCountry,
    const std::optional<Region>& returnCity, const std::optional<Region>& returnPiont)
{
    // Draws from its arguments alone. A missing day leaves its labels untouched, while a missing
    // city or point shows the prompt to choose one.
    if (rentDate)
        DayTimeRow::showDate(*rentDate, m_rentMonthLabel, m_rentDayLabel, m_rentWeekLabel, m_rentHolidyLabel);
    if (returnDate)
        DayTimeRow::showDate(*returnDate, m_returnMonthLabel, m_returnDayLabel, m_returnWeekLabel, m_returnHolidyLabel);
    setText(m_rentTimeLabel, rentTime);
    setText(m_returnTimeLabel, returnTime);
    setText(m_rentCountryLabel, nameOf(rentCountry));
    setText(m_rentCityLabel, rentCity ? rentCity->name() : kChooseRentCity);
    setText(m_rentPiontLabel, rentPiont ? rentPiont->nameEn() : kChooseRentPoint);
    // The return rows as the held places say.
    const auto same = [](const std::optional<Region>& one, const std::optional<Region>& other, auto field) {
        // True only when both places are there. The field is a pointer to a getter, so countries
        // and cities can be compared by name and points by English name with the same lambda.
        return one && other && (*one.*field)() == (*other.*field)();
    };
    // The missing case has to be tested first, as the last branch reads the place. A return
    // country named like the pick-up country shows as "同取车国家" instead of its name.
    setText(m_returnCountryLabel,
        !returnCountry ? kChooseReturnCountry
                       : (same(returnCountry, rentCountry, &Region::name) ? kSameCountry : returnCountry->name()));
    setText(m_returnCityLabel,
        !returnCity ? kChooseReturnCity : (same(returnCity, rentCity, &Region::name) ? kSameCity : returnCity->name()));
    setText(m_returnPiontLabel,
        !returnPiont ? kChooseReturnPoint
                     : (same(returnPiont, rentPiont, &Region::nameEn) ? kSamePoint : returnPiont->nameEn()));
}

void InquireOViewController::showRentDate()
{
    if (m_selectedRentDate)
        DayTimeRow::showDate(*m_selectedRentDate, m_rentMonthLabel, m_rentDayLabel, m_rentWeekLabel, m_rentHolidyLabel);
}

void InquireOViewController::showReturnDate()
{
    if (m_selectedReturnDate)
        DayTimeRow::showDate(
            *m_selectedReturnDate, m_returnMonthLabel, m_returnDayLabel, m_returnWeekLabel, m_returnHolidyLabel);
}

void InquireOViewController::showTimes()
{
    setText(m_rentTimeLabel, m_selectedRentTime);
    setText(m_returnTimeLabel, m_selectedReturnTime);
}

// Also puts the city and point rows back to their prompts, because didSelectedRegion has just
// cleared both members. Calling it without that reset would make the labels disagree with the
// members.
void InquireOViewController::showReturnCountry()
{
    const bool same = m_selectedReturnCountry && m_selectedRentCountry
        && m_selectedReturnCountry->name() == m_selectedRentCountry->name();
    setText(m_returnCountryLabel, same ? kSameCountry : nameOf(m_selectedReturnCountry));
    setText(m_returnCityLabel, kChooseReturnCity);
    setText(m_returnPiontLabel, kChooseReturnPoint);
}

// Leaves the country row alone and resets only the point row below, matching the member that
// didSelectedRegion clears for a new return city.
void InquireOViewController::showReturnCity()
{
    const bool same
        = m_selectedReturnCity && m_selectedRentCity && m_selectedReturnCity->name() == m_selectedRentCity->name();
    setText(m_returnCityLabel, same ? kSameCity : nameOf(m_selectedReturnCity));
    setText(m_returnPiontLabel, kChooseReturnPoint);
}

void InquireOViewController::showReturnPoint()
{
    // All three levels have to match, so a point with the same English name in another city or
    // country is shown by its name and not as "同取车点".
    const bool same = nameOf(m_selectedReturnCountry) == nameOf(m_selectedRentCountry)
        && nameOf(m_selectedReturnCity) == nameOf(m_selectedRentCity)
        && nameEnOf(m_selectedReturnPoint) == nameEnOf(m_selectedRentPoint);
    setText(m_returnPiontLabel, same ? kSamePoint : nameEnOf(m_selectedReturnPoint));
}

// The one-way switch.

void InquireOViewController::addIsOffsiteCheckBox()
{
    // Adds the switch at most once, and only when the interface file has supplied the block it
    // sits in.
    if (m_isOffsiteCBox || !m_returnconditionsView)
        return;
    auto* box = new CheckboxView(QRectF(10, 5, 300, 30), kSwitchTitle, 0, 2, this, m_returnconditionsView);
    ViewExt::setFrame(box->label(), QRectF(5, 0, 91, 20));
    ViewExt::setFrame(box->button(), QRectF(0, 0, 39, 19));
    box->button()->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("switch_off.png")), UIControlStateNormal);
    const QPixmap on = ImageLibrary::imageNamed(QStringLiteral("switch_on.png"));
    box->button()->setBackgroundImage(on, UIControlStateSelected);
    box->button()->setBackgroundImage(on, UIControlStateHighlighted);
    box->button()->setBackgroundImage(on, UIControlStateSelected | UIControlStateHighlighted);
    // Both states keep the one title, so the box lays itself out alike either way; sized to
    // the title and the switch beside it, the box stays inside its block.
    box->setTitleForState(kSwitchTitle, true);
    box->sizeToFit();
    box->makeSelfClickable();
    // A child added to a parent that is already visible stays hidden in Qt until it is shown.
    box->show();
    m_isOffsiteCBox = box;
}

void InquireOViewController::setIsOffsiteCBoxStatus()
{
    // The stored switch is honoured only when a pick-up city and point are held and the return
    // point has a different English name. A form saved with the switch on but with the same point
    // for both therefore opens with it off. With no return point held, the names differ and the
    // stored value decides.
    const bool on = m_selectedRentCity && m_selectedRentPoint
        && nameEnOf(m_selectedReturnPoint) != m_selectedRentPoint->nameEn()
        && SharedPreference::mainSharedPreference()->obtainBOOL(kIsOff, false);
    if (m_isOffsiteCBox)
        m_isOffsiteCBox->setSelected(on);
    // Called directly so that the layout, the title colour and m_isOff are brought into line even
    // when there is no check box.
    checkedChange(m_isOffsiteCBox, on);
}

void InquireOViewController::checkedChange(CheckboxView*, bool value)
{
    // The new state is kept in the member only; it reaches the store with the next
    // saveSearchesToLoc, at the latest when a search goes through.
    m_isOff = value;
    const SwitchLayout& layout = layoutFor(value);
    if (m_isOffsiteCBox)
        m_isOffsiteCBox->label()->setTextColor(layout.title);
    if (m_scrollView)
        m_scrollView->setContentSize(QSizeF(320, layout.contentHeight));
    // Frames are animated only for outlets that are set, so a partly wired page does no harm here.
    const QList<std::pair<QWidget*, QRectF>> frames{{m_returnconditionsView, layout.returnConditions},
        {m_timeconditionsView, layout.timeConditions}, {m_prompt, layout.prompt}, {m_search, layout.search}};
    for (const auto& [view, frame] : frames) {
        if (view)
            AnimationExt::frameTo(view, frame, kSwitchSeconds);
    }
    if (!m_returnconditionsView)
        return;
    // Fades the return rows and their lines together. The switch lives in the same block and is
    // left out, or it would vanish along with them when turned off. The children are cast because
    // the list can also hold objects that are not widgets.
    for (QObject* child : m_returnconditionsView->children()) {
        auto* row = qobject_cast<QWidget*>(child);
        if (row && row != m_isOffsiteCBox)
            AnimationExt::fadeTo(row, layout.returnRowsAlpha, kSwitchSeconds);
    }
}

// Places.

void InquireOViewController::go2SelectRentCountry()
{
    willBeginSelectRegion(m_selectedRentCountry, std::nullopt, RegionTypePickupCountry, std::nullopt, std::nullopt);
}

void InquireOViewController::go2SelectRentCity()
{
    // Each pick-up level is chosen relative to the one above it: the city to the country, the
    // point to the city.
    willBeginSelectRegion(m_selectedRentCity, m_selectedRentCountry, RegionTypePickupCity, std::nullopt, std::nullopt);
}

void InquireOViewController::go2SelectRentPiont()
{
    willBeginSelectRegion(m_selectedRentPoint, m_selectedRentCity, RegionTypePickupPoint, std::nullopt, std::nullopt);
}

void InquireOViewController::go2SelectReturnCountry()
{
    // The return places are all chosen relative to the pick-up point, not to the return level
    // above; that level is handed over separately for the city and the point.
    willBeginSelectRegion(
        m_selectedReturnCountry, m_selectedRentPoint, RegionTypeReturnCountry, std::nullopt, std::nullopt);
}

void InquireOViewController::go2SelectReturnCity()
{
    willBeginSelectRegion(
        m_selectedReturnCity, m_selectedRentPoint, RegionTypeReturnCity, m_selectedReturnCountry, std::nullopt);
}

void InquireOViewController::go2SelectReturnPiont()
{
    willBeginSelectRegion(m_selectedReturnPoint, m_selectedRentPoint, RegionTypeReturnPoint, m_selectedReturnCountry,
        m_selectedReturnCity);
}

void InquireOViewController::willBeginSelectRegion(const std::optional<Region>& region,
    const std::optional<Region>& relativeRegion, int type, const std::optional<Region>& selectReturnCounty,
    const std::optional<Region>& selectedReturnPiont)
{
    // Refuses a choice whose upper level is still open. The last argument carries the return city,
    // despite its name: go2SelectReturnPiont passes m_selectedReturnCity, and its id goes to the
    // picker as returnCity. A pick-up city needs no check, as loading always leaves a pick-up
    // country in place.
    QString refusal;
    if (type == RegionTypePickupPoint && !relativeRegion)
        refusal = QStringLiteral("请选择取车城市");
    else if (type == RegionTypeReturnCountry && !relativeRegion)
        refusal = QStringLiteral("请选择取车点");
    else if (type == RegionTypeReturnCity && (!relativeRegion || !selectReturnCounty))
        refusal = QStringLiteral("请选择还车国家");
    else if (type == RegionTypeReturnPoint && (!relativeRegion || !selectedReturnPiont))
        refusal = QStringLiteral("请选择还车城市");
    if (!refusal.isEmpty()) {
        showPromptDialog(refusal);
        return;
    }
    // Absent places turn into null ids here, so the pickers get plain texts and no optionals.
    const QString relative = idOf(relativeRegion);
    const QString returnCountry = idOf(selectReturnCounty);
    const QString returnCity = idOf(selectedReturnPiont);
    RegionViewController* picker = nullptr;
    switch (type) {
    case RegionTypePickupCountry:
    case RegionTypeReturnCountry:
        picker = new CountryViewController(type, relative, returnCountry, returnCity);
        break;
    case RegionTypePickupCity:
    case RegionTypeReturnCity:
        picker = new CityOutLandViewController(type, relative, returnCountry, returnCity);
        break;
    case RegionTypePickupPoint:
    case RegionTypeReturnPoint:
        picker = new PointOutLandViewController(type, relative, returnCountry, returnCity);
        break;
    default:
        return;
    }
    // The delegate and the current id are set before the push, so the picker has them by the time
    // it appears. Its answer comes back to didSelectedRegion.
    picker->setDelegate(this);
    picker->setSelectedRegionId(idOf(region));
    // With no navigation controller nothing would take the picker over, so it is deleted on the
    // spot.
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(picker, true);
    else
        delete picker;
}

void InquireOViewController::didSelectedRegion(const Region& region, int type)
{
    switch (type) {
    // A new pick-up country is also taken as the return country, and the cities and points on both
    // sides are cleared, since they belonged to the old one. Changing from country A to B thus
    // leaves B for both and four open rows.
    case RegionTypePickupCountry:
        m_selectedRentCountry = region;
        m_selectedReturnCountry = region;
        m_selectedRentCity.reset();
        m_selectedReturnCity.reset();
        m_selectedRentPoint.reset();
        m_selectedReturnPoint.reset();
        setText(m_rentCountryLabel, region.name());
        setText(m_returnCountryLabel, kSameCountry);
        setText(m_rentCityLabel, kChooseRentCity);
        setText(m_rentPiontLabel, kChooseRentPoint);
        setText(m_returnCityLabel, kChooseReturnCity);
        setText(m_returnPiontLabel, kChooseReturnPoint);
        break;
    // A choice on the return side never touches the pick-up side; it clears only the return levels
    // below it.
    case RegionTypeReturnCountry:
        m_selectedReturnCountry = region;
        m_selectedReturnCity.reset();
        m_selectedReturnPoint.reset();
        showReturnCountry();
        break;
    // The city is taken over for the return as well, and both points are cleared because they lay
    // in the earlier city.
    case RegionTypePickupCity:
        m_selectedRentCity = region;
        m_selectedReturnCity = region;
        m_selectedRentPoint.reset();
        m_selectedReturnPoint.reset();
        setText(m_rentCityLabel, region.name());
        setText(m_returnCityLabel, kSameCity);
        setText(m_rentPiontLabel, kChooseRentPoint);
        setText(m_returnPiontLabel, kChooseReturnPoint);
        break;
    case RegionTypePickupPoint:
        m_selectedRentPoint = region;
        m_selectedReturnPoint = region;
        setText(m_rentPiontLabel, region.nameEn());
        setText(m_returnPiontLabel,
            nameOf(m_selectedReturnCity) == nameOf(m_selectedRentCity) ? kSamePoint : kChooseReturnPoint);
        break;
    case RegionTypeReturnCity:
        m_selectedReturnCity = region;
        m_selectedReturnPoint.reset();
        showReturnCity();
        break;
    case RegionTypeReturnPoint:
        m_selectedReturnPoint = region;
        showReturnPoint();
        break;
    // An unknown type leaves before the save, so the store is written only after a member has
    // changed.
    default:
        return;
    }
    saveSearchesToLoc();
}

// Days and times.

void InquireOViewController::go2SelectRentDate()
{
    willBeginSelectDate(m_selectedRentDate, CalendarViewController::CalendarTypePickup);
}

void InquireOViewController::go2SelectReturnDate()
{
    willBeginSelectDate(m_selectedReturnDate, CalendarViewController::CalendarTypeReturn);
}

void InquireOViewController::willBeginSelectDate(const std::optional<HolidayDate>& date, int type)
{
    CalendarViewController::pushFrom(this, this, type, date, CalendarViewController::kOverseasWindow);
}

void InquireOViewController::didSelectedHolidayDate(const HolidayDate& date, int type)
{
    // Any type other than pick-up counts as a return day. A return day before the pick-up day is
    // accepted here and is turned down only in actionDoSearching.
    if (type == CalendarViewController::CalendarTypePickup) {
        m_selectedRentDate = date;
        showRentDate();
        // A new pick-up day brings the return two days after it, whatever it was.
        m_selectedReturnDate = date.holidayDateAfterDays(kPickedReturnAfterDays);
    } else {
        m_selectedReturnDate = date;
    }
    showReturnDate();
    saveSearchesToLoc();
}

void InquireOViewController::go2SelectRentTime()
{
    // 0 stands for the pick-up time and 1 for the return time. The flag has to be set before the
    // sheet opens, because willBeginSelectTime picks the sheet's type from it and actionSheetDone
    // picks the member.
    m_timeFlag = 0;
    willBeginSelectTime(m_selectedRentTime);
}

void InquireOViewController::go2SelectReturnTime()
{
    m_timeFlag = 1;
    willBeginSelectTime(m_selectedReturnTime);
}

void InquireOViewController::willBeginSelectTime(const QString& time)
{
    // The sheet is held by a guarded pointer and lives on the window, so it may be gone already.
    if (!m_timeActionSheetPicker)
        return;
    m_timeActionSheetPicker->changePickerTypeTo(
        m_timeFlag == 1 ? TimeActionSheetPicker::ReturnTime : TimeActionSheetPicker::PickUpTime);
    m_timeActionSheetPicker->setSelectedTime(time);
    m_timeActionSheetPicker->show();
}

void InquireOViewController::actionSheetDone(ActionSheetPicker* picker)
{
    auto* times = qobject_cast<TimeActionSheetPicker*>(picker);
    if (!times)
        return;
    const QString time = times->obtainTimeString();
    // Picking 10:30 as the pick-up time sets both times to 10:30; picking 18:00 for the return
    // afterwards leaves the pick-up at 10:30. The flag moves on to 1, so a further answer changes
    // the return time alone until go2SelectRentTime sets it back.
    if (m_timeFlag == 0) {
        // The return takes the same time of day.
        m_selectedRentTime = time;
        m_timeFlag = 1;
    }
    m_selectedReturnTime = time;
    showTimes();
    saveSearchesToLoc();
}

// Searching.

void InquireOViewController::showPromptDialog(const QString& message)
{
    ViewControllerExt::alertTitle(this, QString(), message);
}

void InquireOViewController::actionDoSearching()
{
    // Both days are read without a further check below and in pushSearchList, so nothing goes on
    // without them.
    if (!m_selectedRentDate || !m_selectedReturnDate)
        return;
    // The lowest row that applies has the say.
    QString message;
    // The checks do not stop at the first hit; each one that applies overwrites the message before
    // it. With no city chosen and a pick-up time that is too near, the user reads about the notice
    // and not about the city.
    if (!m_selectedRentCity)
        message = QStringLiteral("请选择取车城市");
    if (m_selectedRentCity && !m_selectedRentPoint)
        message = QStringLiteral("请选择取车地点");
    // The return places are checked only while the switch is on, as pushSearchList otherwise uses
    // the pick-up places for them.
    if (m_isOff && m_selectedRentPoint && !m_selectedReturnCountry)
        message = QStringLiteral("请选择还车国家");
    if (m_isOff && m_selectedRentPoint && m_selectedReturnCountry && !m_selectedReturnCity)
        message = QStringLiteral("请选择还车城市");
    if (m_isOff && m_selectedReturnCountry && m_selectedReturnCity && !m_selectedReturnPoint)
        message = QStringLiteral("请选择还车点");
    // The two days as held: picked days start at midnight, the defaults keep their time of day.
    if (m_selectedReturnDate->date() < m_selectedRentDate->date())
        message = QStringLiteral("还车时间必须晚于取车时间");
    // Here the chosen time counts, unlike in the check made on loading. For a pick-up at 12:00
    // Beijing time with 4 hours of notice, a search at 08:00 exactly goes through and one a minute
    // later is refused.
    if (beijingInstant(*m_selectedRentDate, m_selectedRentTime) < BeijingClock::now().addSecs(kAdvanceHours * 3600))
        message = QStringLiteral("请至少提前%1小时订车").arg(kAdvanceHours);
    if (!message.isEmpty()) {
        showPromptDialog(message);
        return;
    }
    // Saved again because turning the switch does not save by itself; without this its state could
    // be lost.
    saveSearchesToLoc();
    pushSearchList();
}

// Expects both days to be set, which actionDoSearching has checked, and reads them without a test
// of its own.
void InquireOViewController::pushSearchList()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* list = new SearchListWViewController;
    list->setRentCountry(m_selectedRentCountry.value_or(Region()));
    list->setRentRegion(m_selectedRentCity.value_or(Region()));
    list->setRentPiont(m_selectedRentPoint.value_or(Region()));
    // With the switch off the pick-up places stand in for the return, whatever the return members
    // still hold. Those members are not cleared, so turning the switch on again brings the earlier
    // return choice back.
    const auto giveBack = [this](const std::optional<Region>& returning, const std::optional<Region>& renting) {
        return (m_isOff ? returning : renting).value_or(Region());
    };
    list->setReturnCountry(giveBack(m_selectedReturnCountry, m_selectedRentCountry));
    list->setReturnRegion(giveBack(m_selectedReturnCity, m_selectedRentCity));
    list->setReturnPiont(giveBack(m_selectedReturnPoint, m_selectedRentPoint));
    // Day and time are joined by a space, as in "2030-05-10 10:30".
    list->setRentDate(m_selectedRentDate->dateString() + QLatin1Char(' ') + m_selectedRentTime);
    list->setReturnDate(m_selectedReturnDate->dateString() + QLatin1Char(' ') + m_selectedReturnTime);
    navigation->pushViewController(list, true);
}
