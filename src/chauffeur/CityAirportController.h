#pragma once

#include "chauffeur/models/CityAirport.h"
#include "places/CityInLandViewController.h"

#include <QPointer>
#include <QString>

#include <optional>

// The airport picker of the airport forms: the chauffeur cities of the service, and in the
// second table the airports of the chosen city. A choice hands back the city, then the
// airport, and closes the picker.
class CityAirportController : public CityInLandViewController
{
    Q_OBJECT
public:
    CityAirportController(int regionType, const QString& cityType, const QString& cityId, QObject* parent = nullptr);
    ~CityAirportController() override;

    CityAirport* airports() const { return m_airports; }
    // Name and id of the airport of the row; nothing beyond the list.
    QString obtainAirportsNameForRow(int row) const;
    QString obtainAirportsIDForRow(int row) const;

    void loadSubTableData() override;
    int subTableNumberOfSections() override;
    int subTableNumberOfRowsInSection(int section) override;
    QString subTableCellTitleAtIndexPath(const IndexPath& indexPath) override;
    void subTableViewDidSelectedRowAtIndexPath(const IndexPath& indexPath) override;
    std::optional<IndexPath> findOutSubSelectedPath() override;
    double subTableHeightForHeaderInSection(int section) override;
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

private:
    int airportCount() const;

    QPointer<CityAirport> m_airports;
};
