/*
 * Runs the airport pick-up and drop-off forms from one class, where m_pickUp picks the store, the
 * keys, the captions and the rules for the other end. Four optional regions hold the state: the
 * airport's city, the airport, the other end's city and its district. They are filled from the
 * store or from defaults, changed by the pickers through didSelectedRegion, which saves after each
 * call, and copied into the quote list by actionDoSearching. A separate path loads one city's
 * airports into a sheet picker, reusing the held list while the city stays the same.
 */
#include "chauffeur/DaiJiaAirportFormController.h"

#include "chauffeur/CityAirportController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/models/CityAirport.h"
#include "core/model/MVTResult.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/IndicatorView.h"
#include "places/CityInLandViewController.h"
#include "places/RegionViewController.h"
#include "places/models/RegionType.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"

namespace
{
const QString kRentCityId = QStringLiteral("上车城市Id");
const QString kRentCityName = QStringLiteral("上车城市名");
const QString kReturnCityId = QStringLiteral("下车城市Id");
const QString kReturnCityName = QStringLiteral("下车城市名");
const QString kDefaultAirportId = QStringLiteral("3");
const QString kDefaultAirportName = QStringLiteral("上海浦东国际机场");

// An id or a name alone is enough to make a region; only when both are empty does the row count as
// unset.
std::optional<Region> storedRegion(const SharedPreference* store, const QString& idKey, const QString& nameKey)
{
    const QString id = store->obtainString(idKey);
    const QString name = store->obtainString(nameKey);
    if (id.isEmpty() && name.isEmpty())
        return std::nullopt;
    return Region(id, name);
}

void putRegion(SharedPreference* store, const std::optional<Region>& region, const QString& idKey,
    const QString& nameKey, bool idAsInt)
{
    // An unset region writes nothing, so the values stored earlier under its keys stay.
    if (!region)
        return;
    // With idAsInt the id goes through toInt, so text that is not a number is stored as 0.
    if (idAsInt)
        store->putInt(region->regionId().toInt(), idKey);
    else
        store->putString(region->regionId(), idKey);
    store->putString(region->name(), nameKey);
}

QString nameOf(const std::optional<Region>& region)
{
    return region ? region->name() : QString();
}

// Gives 0 both for an unset region and for an id that is not a number, so callers cannot tell the
// two apart.
int idOf(const std::optional<Region>& region)
{
    return region ? region->regionId().toInt() : 0;
}
} // namespace

DaiJiaAirportFormController::DaiJiaAirportFormController(const QString& nibName, bool pickUp, QObject* parent)
    : DaiJiaSearchFormController(nibName, pickUp ? QStringLiteral("接机") : QStringLiteral("送机"),
        pickUp ? QStringLiteral("6") : QStringLiteral("7"), parent)
    , m_pickUp(pickUp)
{
}

DaiJiaAirportFormController::~DaiJiaAirportFormController()
{
    // The list may still be loading; it must not answer a form that is going away.
    if (m_cityAirport)
        m_cityAirport->clearDelegateAndCancel();
    // The sheet's callback and its picker both point back at this form, so it has to go first. The
    // guarded pointer is null if the sheet is already gone, and deleting null does nothing.
    delete m_sheetPicker.data();
}

// The airport is stored as the boarding end on pick-up and as the alighting end on drop-off, with
// the district at the opposite end. The city keys do not swap: kRentCityId holds the airport's
// city in both forms. The statics live on, so the returned reference stays valid.
const DaiJiaAirportFormController::EndKeys& DaiJiaAirportFormController::endKeys() const
{
    static const EndKeys pickUp{QStringLiteral("上车机场Id"), QStringLiteral("上车机场名"),
        QStringLiteral("下车城市地区Id"), QStringLiteral("下车城市地区名")};
    static const EndKeys dropOff{QStringLiteral("下车机场Id"), QStringLiteral("下车机场名"),
        QStringLiteral("上车城市地区Id"), QStringLiteral("上车城市地区名")};
    return m_pickUp ? pickUp : dropOff;
}

SharedPreference* DaiJiaAirportFormController::store() const
{
    return m_pickUp ? SharedPreference::airMainSharedPreference() : SharedPreference::unairMainSharedPreference();
}

// The store.

void DaiJiaAirportFormController::loadSearchesFromLoc()
{
    const SharedPreference* preferences = store();
    const EndKeys& keys = endKeys();
    // This one key decides for all four regions. Once it is present, an absent airport or district
    // stays unset and is not replaced by its default; without it all four take defaults together.
    if (preferences->obtainObject(kRentCityId).isValid()) {
        m_selectedRentCity = storedRegion(preferences, kRentCityId, kRentCityName);
        m_airport = storedRegion(preferences, keys.airportId, keys.airportName);
        m_selectedReturnCity = storedRegion(preferences, kReturnCityId, kReturnCityName);
        m_district = storedRegion(preferences, keys.districtId, keys.districtName);
    } else {
        m_selectedRentCity = Region(defaultCityId(), defaultCityName());
        m_airport = Region(kDefaultAirportId, kDefaultAirportName);
        m_selectedReturnCity = Region(defaultCityId(), defaultCityName());
        m_district = Region(defaultDistrictId(), defaultDistrictName());
    }
    restoreDayTimeAndFlag();
    displayRows();
}

void DaiJiaAirportFormController::saveSearchesToLoc()
{
    SharedPreference* preferences = store();
    const EndKeys& keys = endKeys();
    putRegion(preferences, m_selectedRentCity, kRentCityId, kRentCityName, false);
    // The airport is the one region whose id is stored as a number.
    putRegion(preferences, m_airport, keys.airportId, keys.airportName, true);
    putRegion(preferences, m_selectedReturnCity, kReturnCityId, kReturnCityName, false);
    putRegion(preferences, m_district, keys.districtId, keys.districtName, false);
    putDayTimeAndFlag();
    // Committed once, after every value has been put.
    preferences->commit();
}

// Rebuilds both rows from the held regions, with an empty name for an unset one. The labels are
// checked because the outlets may not be set.
void DaiJiaAirportFormController::displayRows()
{
    if (m_isRentCityLabel)
        m_isRentCityLabel->setText(RegionViewController::mergeRegion(nameOf(m_selectedRentCity), nameOf(m_airport)));
    if (m_isReturnCityLabel) {
        m_isReturnCityLabel->setText(
            RegionViewController::mergeRegion(nameOf(m_selectedReturnCity), nameOf(m_district)));
    }
}

void DaiJiaAirportFormController::clearOtherEnd()
{
    m_selectedReturnCity.reset();
    m_district.reset();
    if (m_isReturnCityLabel)
        m_isReturnCityLabel->setText(m_pickUp ? QStringLiteral("选择下车点") : QStringLiteral("选择上车点"));
}

// The pickers.

void DaiJiaAirportFormController::go2SelectRentCity()
{
    willBeginSelectRegion(m_selectedRentCity, std::nullopt, RegionTypeChauffeurCity, std::nullopt, std::nullopt);
}

void DaiJiaAirportFormController::go2SelectReturntCity()
{
    willBeginSelectRegion(
        m_selectedReturnCity, std::nullopt, RegionTypeChauffeurSecondCity, std::nullopt, std::nullopt);
}

void DaiJiaAirportFormController::go2SelectDistrict()
{
    willBeginSelectRegion(m_district, m_selectedReturnCity, RegionTypeDistrict, std::nullopt, std::nullopt);
}

// Builds the two-level picker for row 1 or row 2; the city is the first level and the airport or
// district the second. The unnamed relative regions are ignored, and any other type opens nothing.
void DaiJiaAirportFormController::willBeginSelectRegion(const std::optional<Region>& region,
    const std::optional<Region>&, int type, const std::optional<Region>&, const std::optional<Region>&)
{
    const QString id = region ? region->regionId() : QString();
    CityInLandViewController* picker = nullptr;
    if (type == RegionTypeChauffeurCity) {
        picker = new CityAirportController(type, serviceTypeId(), QString());
        picker->setTitle(QStringLiteral("抵达机场"));
        picker->setSubRegionType(RegionTypeAirport);
        // The pick-up form keeps its airport as a number.
        picker->setSubSelectedRegionId(
            m_pickUp ? QString::number(idOf(m_airport)) : (m_airport ? m_airport->regionId() : QString()));
    } else if (type == RegionTypeChauffeurSecondCity) {
        picker = new CityInLandViewController(type, serviceTypeId(), QString());
        picker->setTitle(m_pickUp ? QStringLiteral("下车地区") : QStringLiteral("上车地区"));
        picker->setSubRegionType(RegionTypeDistrict);
        picker->setSubSelectedRegionId(m_district ? m_district->regionId() : QString());
    } else {
        return;
    }
    picker->setShouldUseSubTable(true);
    picker->setSelectedRegionId(id);
    picker->setSubRegionInOrOutLand(RegionSideInLand);
    picker->setSubCityTp(serviceTypeId());
    // The choice comes back through didSelectedRegion, once for the city and once for the second
    // level.
    picker->setDelegate(this);
    pushPicker(picker);
}

void DaiJiaAirportFormController::didSelectedRegion(const Region& region, int type)
{
    switch (type) {
    case RegionTypeChauffeurCity:
        // Compared before the next line overwrites the old city; afterwards the names would always
        // match.
        setIsFiltersBrand(region.name() == nameOf(m_selectedRentCity));
        m_selectedRentCity = region;
        // On pick-up the city alone empties row 2, even if it is the same city again. Row 1 is not
        // redrawn here but when the airport follows.
        if (m_pickUp)
            clearOtherEnd();
        break;
    case RegionTypeChauffeurSecondCity:
        m_selectedReturnCity = region;
        break;
    case RegionTypeDistrict:
        m_district = region;
        if (m_isReturnCityLabel) {
            // Uses the city stored by the preceding call, so the city has to be reported before
            // the district.
            m_isReturnCityLabel->setText(
                RegionViewController::mergeRegion(nameOf(m_selectedReturnCity), region.name()));
        }
        break;
    case RegionTypeAirport:
        m_airport = region;
        if (m_isRentCityLabel)
            m_isRentCityLabel->setText(RegionViewController::mergeRegion(nameOf(m_selectedRentCity), region.name()));
        // Drop-off waits for the airport itself before emptying row 2.
        if (!m_pickUp)
            clearOtherEnd();
        break;
    default:
        break;
    }
    saveSearchesToLoc();
}

// The airport list picker.

QString DaiJiaAirportFormController::airportListCityId() const
{
    const std::optional<Region>& city = m_pickUp ? m_selectedRentCity : m_selectedReturnCity;
    return city ? city->regionId() : QString();
}

void DaiJiaAirportFormController::go2SelectAirportList()
{
    // A held list serves only the city it was asked for.
    if (m_cityAirport && m_cityAirport->success() && m_cityAirportCityId == airportListCityId()) {
        cityAirActionSheetPicker();
        return;
    }
    willBeginSelectAir();
}

void DaiJiaAirportFormController::willBeginSelectAir()
{
    IndicatorView::startSharedInView(view(), QStringLiteral("正在查询，请稍候..."));
    if (m_cityAirport) {
        // The replaced list is silenced before its deferred deletion, so only the new one can
        // answer.
        m_cityAirport->clearDelegateAndCancel();
        m_cityAirport->deleteLater();
    }
    m_cityAirport = new CityAirport(this);
    m_cityAirport->setDelegate(this);
    // Recorded before loading, because an answer may arrive inside the call; go2SelectAirportList
    // compares against it to decide on reuse.
    m_cityAirportCityId = airportListCityId();
    m_cityAirport->loading(serviceTypeId(), m_cityAirportCityId);
}

void DaiJiaAirportFormController::respondFromRequestCode(int, int resultCode, MVTModel* data)
{
    // Answers are matched by model, not by request code. An answer from a replaced list leaves
    // here, before it could stop the indicator of the newer request.
    if (!m_cityAirport || data != m_cityAirport)
        return;
    IndicatorView::stopShared();
    if (resultCode == MVTResult::Success) {
        SharedPreference* preferences = store();
        // Kept in the store of this form, so pick-up and drop-off each have their own copy.
        preferences->putObject(m_cityAirport->dataArray(), airportListKey());
        preferences->commit();
        cityAirActionSheetPicker();
    } else if (resultCode == MVTResult::Refused) {
        showPromptDialog(m_cityAirport->message());
    } else {
        showPromptDialog(QStringLiteral("加载数据失败，请重新加载。"));
    }
}

void DaiJiaAirportFormController::cityAirActionSheetPicker()
{
    // The sheet is made once and shown again later, which is why the rows are reloaded on each
    // showing: the list behind them may be another city's.
    if (!m_sheetPicker) {
        m_sheetPicker = new ActionSheetPicker(
            QStringLiteral("请选择城市机场"), this, [this](ActionSheetPicker* sheet) { actionCardSheetDone(sheet); },
            ActionSheetPicker::Action());
        m_sheetPicker->picker()->setDataSource(this);
        m_sheetPicker->picker()->setDelegate(this);
    }
    m_sheetPicker->picker()->reloadAllComponents();
    m_sheetPicker->show();
}

void DaiJiaAirportFormController::actionCardSheetDone(ActionSheetPicker* sheet)
{
    const QStringList list = m_cityAirport ? m_cityAirport->dataArray() : QStringList();
    if (list.size() < 2 || !sheet || !sheet->picker())
        return;
    const int row = sheet->picker()->selectedRowInComponent(0);
    // The array alternates id and name. With four entries row 1 reads 2 and 3, while row 2 would
    // need entry 5 and is refused.
    if (row < 0 || 2 * row + 1 >= list.size())
        return;
    m_airport = Region(list.at(2 * row), list.at(2 * row + 1));
    if (m_airportLabel)
        m_airportLabel->setText(m_airport->name());
}

int DaiJiaAirportFormController::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int DaiJiaAirportFormController::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    // Whole pairs only: five entries give two rows.
    return m_cityAirport ? static_cast<int>(m_cityAirport->dataArray().size() / 2) : 0;
}

QString DaiJiaAirportFormController::pickerViewTitleForRowForComponent(UIPickerView*, int row, int)
{
    // The row count ignores its arguments, so null and 0 will do here.
    if (!m_cityAirport || row < 0 || row >= pickerViewNumberOfRowsInComponent(nullptr, 0))
        return QString();
    return m_cityAirport->dataArray().value(2 * row + 1);
}

// The search.

void DaiJiaAirportFormController::actionDoSearching()
{
    // At most one dialog is shown per call. A later assignment to message replaces an earlier one,
    // and the checks that return at once beat both. On pick-up a missing airport in a chosen city
    // comes first, then a start too soon, then the other end; on drop-off the other end comes
    // first, then the start, then the airport.
    const bool airportMissing = !m_selectedRentCity || nameOf(m_airport).isEmpty();
    const bool otherEndMissing = !m_selectedReturnCity || !m_district;
    QString message;
    if (m_pickUp) {
        if (otherEndMissing)
            message = QStringLiteral("请选择下车点");
        if (startsTooSoon())
            message = tooEarlyMessage();
        if (m_selectedRentCity && nameOf(m_airport).isEmpty()) {
            showPromptDialog(QStringLiteral("请选择机场"));
            return;
        }
    } else {
        if (airportMissing)
            message = QStringLiteral("请选择机场");
        if (startsTooSoon())
            message = tooEarlyMessage();
        if (otherEndMissing) {
            showPromptDialog(QStringLiteral("请选择上车点"));
            return;
        }
    }
    if (!message.isEmpty()) {
        showPromptDialog(message);
        return;
    }
    auto* list = new DaiJiaSearchListViewController;
    // These six fields are filled alike in both forms, so isRentCityId is the airport's city on
    // drop-off too.
    list->isRentCityId = idOf(m_selectedRentCity);
    list->daiJiaCity = nameOf(m_selectedRentCity);
    list->daiJiaCityAir = nameOf(m_airport);
    list->isRetunCityId = idOf(m_selectedReturnCity);
    list->daiJiaRentCity = nameOf(m_selectedReturnCity);
    list->daiJiaCityPointName = nameOf(m_district);
    // Only the two ids that fit the direction are set; the other pair keeps the list's initial
    // values.
    if (m_pickUp) {
        list->isRentCityAirId = idOf(m_airport);
        list->isRetunCityPointId = idOf(m_district);
    } else {
        list->isRetunCityAirId = idOf(m_airport);
        list->isRentCityPointId = idOf(m_district);
    }
    pushQuoteList(list);
}
