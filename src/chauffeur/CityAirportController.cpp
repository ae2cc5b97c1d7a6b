/*
 * Feeds the second table of the city picker with the airports of the chosen city and hands the
 * choice back. loadSubTableData starts a request, respondFromRequestCode passes its result code to
 * the base class, and the table methods then read the rows straight from the model. The model's
 * array is flat, id then name, so a row is always a pair of entries. The selection is reported
 * through the delegate as two regions before the picker closes.
 */
#include "chauffeur/CityAirportController.h"

#include "chauffeur/models/CityAirport.h"

CityAirportController::CityAirportController(
    int regionType, const QString& cityType, const QString& cityId, QObject* parent)
    : CityInLandViewController(QStringLiteral("CityInLandViewController"), regionType, cityType, cityId, parent)
{
}

CityAirportController::~CityAirportController()
{
    // Cut off first, so a late answer cannot reach a controller that is being destroyed.
    if (m_airports)
        m_airports->clearDelegateAndCancel();
}

int CityAirportController::airportCount() const
{
    // An odd last entry has no name and is no airport.
    return m_airports ? static_cast<int>(m_airports->dataArray().size() / 2) : 0;
}

QString CityAirportController::obtainAirportsNameForRow(int row) const
{
    if (row < 0 || row >= airportCount())
        return QString();
    // Row 1 reads entry 3, its name, and entry 2, its id.
    return m_airports->dataArray().at(2 * row + 1);
}

QString CityAirportController::obtainAirportsIDForRow(int row) const
{
    if (row < 0 || row >= airportCount())
        return QString();
    return m_airports->dataArray().at(2 * row);
}

void CityAirportController::loadSubTableData()
{
    if (m_airports) {
        m_airports->clearDelegateAndCancel();
        m_airports->deleteLater();
    }
    m_airports = new CityAirport(this);
    m_airports->setDelegate(this);
    m_airports->setRequestCode(kSubRequestCode);
    // Must come before the request: an answer that arrives inside the call would otherwise be
    // followed by a loading state that nothing ends.
    beginSubListLoading();
    // A cached city answers before this returns.
    m_airports->loading(subCityTp(), subSleReturnCountryId());
}

void CityAirportController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    // Other codes belong to the base class's own requests.
    if (requestCode != kSubRequestCode) {
        CityInLandViewController::respondFromRequestCode(requestCode, resultCode, data);
        return;
    }
    // Only the city asked for last is shown.
    if (m_airports && data == m_airports)
        subListArrived(resultCode);
}

int CityAirportController::subTableNumberOfSections()
{
    return 1;
}

int CityAirportController::subTableNumberOfRowsInSection(int)
{
    return airportCount();
}

QString CityAirportController::subTableCellTitleAtIndexPath(const IndexPath& indexPath)
{
    return obtainAirportsNameForRow(indexPath.row);
}

void CityAirportController::subTableViewDidSelectedRowAtIndexPath(const IndexPath& indexPath)
{
    // Nothing goes back while a city's airports are on their way.
    const std::optional<Region> city = subCity();
    if (isSubTableLoading() || !city || indexPath.row < 0 || indexPath.row >= airportCount())
        return;
    const Region airport(obtainAirportsIDForRow(indexPath.row), obtainAirportsNameForRow(indexPath.row));
    if (MVTRegionSelectorDelegate* target = delegate()) {
        // City before airport: the airport form joins the airport's name to the city it already
        // holds, so the reverse order would show the old city.
        target->didSelectedRegion(*city, regionType());
        target->didSelectedRegion(airport, subRegionType());
    }
    popFromNavigationController();
}

std::optional<IndexPath> CityAirportController::findOutSubSelectedPath()
{
    const QString held = subSelectedRegionId();
    if (held.isEmpty())
        return std::nullopt;
    // Ids are compared as exact text; the first match wins.
    for (int row = 0; row < airportCount(); ++row) {
        if (obtainAirportsIDForRow(row) == held)
            return IndexPath{0, row};
    }
    return std::nullopt;
}

double CityAirportController::subTableHeightForHeaderInSection(int)
{
    return 0;
}
