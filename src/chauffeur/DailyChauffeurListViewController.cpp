/*
 * Lets the user choose city, district, start and number of days, and opens the list of quotes for
 * them. The district and the day count are held here, the rest in the base class;
 * loadSearchesFromLoc and saveSearchesToLoc move all of it between the form and the daily
 * preferences. Pickers answer through didSelectedRegion, while the day count changes through
 * changeRentDay or, after typing, through hiddenTextField. actionDoSearching checks this state and
 * copies it into a new list controller.
 */
#include "chauffeur/DailyChauffeurListViewController.h"

#include "chauffeur/ChauffeurFormInterfaceFile.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/models/DaijiaCountText.h"
#include "core/storage/SharedPreference.h"
#include "places/CityInLandViewController.h"
#include "places/RegionViewController.h"
#include "places/models/RegionType.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

namespace
{
// These texts are the keys in the preferences; with a changed key, values already saved are no
// longer found.
const QString kDistrictId = QStringLiteral("城市地区Id");
const QString kDistrictName = QStringLiteral("城市地区名");
const QString kDays = QStringLiteral("天数");
} // namespace

DailyChauffeurListViewController::DailyChauffeurListViewController(const QString& nibName, QObject* parent)
    : DaiJiaCityFormController(nibName, QStringLiteral("代驾日租"), QStringLiteral("4"), parent)
{
    ChauffeurFormInterfaceFile::registerNibs();
}

SharedPreference* DailyChauffeurListViewController::store() const
{
    return SharedPreference::dailyMainSharedPreference();
}

void DailyChauffeurListViewController::setIsDayTextField(UITextField* field)
{
    m_isDayTextField = field;
    if (field)
        field->setDelegate(this);
}

void DailyChauffeurListViewController::loadSearchesFromLoc()
{
    const SharedPreference* preferences = store();
    // The default district is used only when the base class restores nothing. After a successful
    // restore, an id and a name that are both empty mean that no district was chosen; one of them
    // is enough to build a region.
    if (restoreCityDayAndTime()) {
        const QString id = preferences->obtainString(kDistrictId);
        const QString name = preferences->obtainString(kDistrictName);
        m_selectedPointCity = id.isEmpty() && name.isEmpty() ? std::nullopt : std::optional<Region>(Region(id, name));
    } else {
        m_selectedPointCity = Region(defaultDistrictId(), defaultDistrictName());
    }
    // A count kept by an older version may be anything: the form starts from one day then.
    m_selectedDay = preferences->obtainString(kDays, QStringLiteral("1"));
    // A count of 0 stands for a text that is no usable number of days, here as in
    // actionDoSearching.
    if (DaijiaCountText::count(m_selectedDay, DaijiaCountText::kMaxDays) == 0)
        m_selectedDay = QStringLiteral("1");
    displayCityAndDistrict();
    if (m_isDayTextField)
        m_isDayTextField->setText(m_selectedDay);
}

void DailyChauffeurListViewController::saveSearchesToLoc()
{
    SharedPreference* preferences = store();
    putCityDayAndTime();
    if (m_selectedPointCity) {
        preferences->putString(m_selectedPointCity->regionId(), kDistrictId);
        preferences->putString(m_selectedPointCity->name(), kDistrictName);
    }
    preferences->putString(m_selectedDay, kDays);
    // The commit follows all the puts, so the base class values, the district and the days are
    // committed together.
    preferences->commit();
}

void DailyChauffeurListViewController::displayCityAndDistrict()
{
    if (!isCityLabel())
        return;
    // City and district share one label, and a missing one goes in as an empty name.
    isCityLabel()->setText(RegionViewController::mergeRegion(selectedCity() ? selectedCity()->name() : QString(),
        m_selectedPointCity ? m_selectedPointCity->name() : QString()));
}

// The pickers.

void DailyChauffeurListViewController::go2SelectCityPoint()
{
    // The city goes along as the relative region because the district picker lists by its id.
    willBeginSelectRegion(m_selectedPointCity, selectedCity(), RegionTypeDistrict, std::nullopt, std::nullopt);
}

void DailyChauffeurListViewController::willBeginSelectRegion(const std::optional<Region>& region,
    const std::optional<Region>& relativeRegion, int type, const std::optional<Region>&, const std::optional<Region>&)
{
    CityInLandViewController* picker = nullptr;
    if (type == RegionTypeChauffeurCity) {
        picker = new CityInLandViewController(type, isDailyId(), QString());
        picker->setTitle(QStringLiteral("用车地区"));
        // The city picker carries a second table with the districts, where the current district is
        // preselected.
        picker->setShouldUseSubTable(true);
        picker->setSelectedRegionId(region ? region->regionId() : QString());
        picker->setSubRegionType(RegionTypeDistrict);
        picker->setSubRegionInOrOutLand(RegionSideInLand);
        picker->setSubCityTp(isDailyId());
        picker->setSubSelectedRegionId(m_selectedPointCity ? m_selectedPointCity->regionId() : QString());
    } else if (type == RegionTypeDistrict) {
        // Districts are looked up by the id of their city, so without a city the user gets a
        // prompt and no picker opens.
        if (!relativeRegion) {
            showPromptDialog(QStringLiteral("请选择用车城市"));
            return;
        }
        picker = new CityInLandViewController(type, isDailyId(), relativeRegion->regionId());
    } else {
        // Other region types open nothing, which also guarantees a picker for the two lines at the
        // end.
        return;
    }
    picker->setDelegate(this);
    pushPicker(picker);
}

void DailyChauffeurListViewController::didSelectedRegion(const Region& region, int type)
{
    if (type == RegionTypeDistrict) {
        m_selectedPointCity = region;
        displayCityAndDistrict();
    }
    // The base class is told about districts as well as cities; a district is already stored and
    // displayed by then.
    DaiJiaCityFormController::didSelectedRegion(region, type);
}

// The number of days.

void DailyChauffeurListViewController::changeRentDay(UIButton* sender)
{
    if (!m_isDayTextField)
        return;
    // Only the decrease button subtracts; any other sender, null included, adds a day. A text that
    // is no number counts as 0.
    int days = m_isDayTextField->text().toInt() + (sender && sender == m_decreaseDayBtn ? -1 : 1);
    // The result stays between 1 and kMaxDays: "1" less one gives 0 and becomes 1 again, and an
    // empty field plus one gives 1.
    days = qBound(1, days, DaijiaCountText::kMaxDays);
    m_isDayTextField->setText(QString::number(days));
    m_selectedDay = m_isDayTextField->text();
}

void DailyChauffeurListViewController::textFieldDidBeginEditing(UITextField*)
{
    // The button is visible only for the time of editing; hiddenTextField hides it again.
    if (m_isHiddenButton)
        m_isHiddenButton->setHidden(false);
}

bool DailyChauffeurListViewController::textFieldShouldChangeCharactersInRange(
    UITextField* textField, int location, int length, const QString& replacement)
{
    if (textField != m_isDayTextField)
        return true;
    return DaijiaCountText::acceptsEdit(textField->text(), location, length, replacement, DaijiaCountText::kMaxDays);
}

void DailyChauffeurListViewController::hiddenTextField()
{
    if (m_isDayTextField) {
        m_isDayTextField->resignFirstResponder();
        // Typing alone does not change m_selectedDay. The text is taken over here, before the save
        // that needs it.
        m_selectedDay = m_isDayTextField->text();
    }
    saveSearchesToLoc();
    if (m_isHiddenButton)
        m_isHiddenButton->setHidden(true);
}

// The search.

void DailyChauffeurListViewController::actionDoSearching()
{
    QString message;
    if (startsTooSoon())
        message = tooEarlyMessage();
    // A later test overwrites the earlier text, so a missing district is reported before a start
    // that is too soon. The day count below returns at once and so comes before both.
    if (selectedCity() && !m_selectedPointCity)
        message = QStringLiteral("请选择地点");
    if (DaijiaCountText::count(m_selectedDay, DaijiaCountText::kMaxDays) == 0) {
        showPromptDialog(QStringLiteral("请选择天数"));
        return;
    }
    if (!message.isEmpty()) {
        showPromptDialog(message);
        return;
    }
    auto* list = new DaiJiaSearchListViewController;
    fillQuoteList(list);
    // The list takes the district id as a number, with 0 for none.
    list->daijiaCityPointId = m_selectedPointCity ? m_selectedPointCity->regionId().toInt() : 0;
    list->daiJiaCityPointName = m_selectedPointCity ? m_selectedPointCity->name() : QString();
    // The parsed count is passed on, not the typed text.
    list->daijiaDay = QString::number(DaijiaCountText::count(m_selectedDay, DaijiaCountText::kMaxDays));
    pushQuoteList(list);
}
