#pragma once

#include "core/ui/IndicatorView.h"
#include "places/RegionViewController.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>

#include <optional>

// The domestic place picker. Without its second table it is the region picker for a
// domestic list; with it, a city is chosen in the main table and then a sub-region of that
// city (a district, or an airport with the airport subclass) in a second table that slides in
// from the right, and both go back, city first. The sub-list operations are virtual, as the
// airport picker replaces them.
class CityInLandViewController : public RegionViewController
{
    Q_OBJECT
public:
    static constexpr int kSubRequestCode = 199;
    static constexpr qreal kSlidLeft = 42;

    CityInLandViewController(int regionType, const QString& cityType, const QString& cityId, QObject* parent = nullptr);
    explicit CityInLandViewController(int regionType, QObject* parent = nullptr);
    ~CityInLandViewController() override;

    bool shouldUseSubTable() const { return m_shouldUseSubTable; }
    void setShouldUseSubTable(bool use);
    bool subTableVisable() const { return m_subTableVisable; }
    void setSubTableVisable(bool visible);
    UITableView* subTable() const { return m_subTable; }
    QString subTableEmptyMessage() const { return m_subTableEmptyMessage; }
    void setSubTableEmptyMessage(const QString& message);
    UILabel* subTableEmptyLabel() const { return m_subTableEmptyLabel; }
    IndicatorView* subTableIndicator() const { return m_subTableIndicator; }
    MVTRegionModel* subRegionModel() const { return m_subRegionModel; }
    int subRegionType() const { return m_subRegionType; }
    void setSubRegionType(int type) { m_subRegionType = type; }
    int subRegionInOrOutLand() const { return m_subRegionInOrOutLand; }
    void setSubRegionInOrOutLand(int side) { m_subRegionInOrOutLand = side; }
    QString subRelativeRegionId() const { return m_subRelativeRegionId; }
    void setSubRelativeRegionId(const QString& regionId) { m_subRelativeRegionId = regionId; }
    QString subCityTp() const { return m_subCityTp; }
    void setSubCityTp(const QString& code) { m_subCityTp = code; }
    QString subSleReturnCountryId() const { return m_subSleReturnCountryId; }
    QString subSelectedRegionId() const { return m_subSelectedRegionId; }
    void setSubSelectedRegionId(const QString& regionId) { m_subSelectedRegionId = regionId; }
    std::optional<IndexPath> subSelectedPath() const { return m_subSelectedPath; }
    QWidget* tableShadowView() const { return m_tableShadowView; }
    QWidget* subTableShadowView() const { return m_subTableShadowView; }
    // The city whose sub-regions the second table lists (or is loading).
    std::optional<Region> subCity() const { return m_subCity; }
    bool isSubTableLoading() const { return m_subTableLoading; }

    // The sub-list operations, in the order they run.
    virtual void tableViewDidSelectedRowAtIndexPath(const IndexPath& indexPath);
    virtual void loadSubTableData();
    virtual int subTableNumberOfSections();
    virtual int subTableNumberOfRowsInSection(int section);
    virtual QString subTableCellTitleAtIndexPath(const IndexPath& indexPath);
    virtual void subTableViewDidSelectedRowAtIndexPath(const IndexPath& indexPath);
    virtual std::optional<IndexPath> findOutSubSelectedPath();
    // The airport picker gives its headers no height.
    virtual double subTableHeightForHeaderInSection(int section);

    QWidget* subTableViewForHeaderInSection(int section);
    UITableViewCell* subTableCellForRowAtIndexPath(const IndexPath& indexPath);

    void navRightButtonOnClick();
    void showSubTableIndicator();
    void hideSubTableIndicator();
    void layoutIndexButtons();
    void makeHightlightButtonToVisible(int tag);
    void popFromNavigationController();
    void addShadowForView(QWidget* view);
    void resetShadowForView(QWidget* view);

    void hightlightButtonForTag(int tag) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(UITableView* tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

protected:
    // For the airport picker, which keeps this screen's interface file.
    CityInLandViewController(
        const QString& nibName, int regionType, const QString& cityType, const QString& cityId, QObject* parent);

    void viewDidLoad() override;
    void layoutInterfaceViews() override;
    bool isSubTable(const UITableView* tableView) const;
    void showSubTable();
    void hideSubTable();
    // A new city's list is on its way: an empty table under the indicator that takes no taps.
    void beginSubListLoading();
    // The list of the city shown arrived, or failed: the table and the held row follow.
    void subListArrived(int resultCode);

private:
    void makeSubTable();
    void slide(qreal mainX, qreal subX, bool shadows);

    bool m_shouldUseSubTable = false;
    bool m_subTableVisable = false;
    QPointer<UITableView> m_subTable;
    QString m_subTableEmptyMessage;
    QPointer<UILabel> m_subTableEmptyLabel;
    QPointer<IndicatorView> m_subTableIndicator;
    QPointer<MVTRegionModel> m_subRegionModel;
    int m_subRegionType = RegionTypeDistrict;
    int m_subRegionInOrOutLand = RegionSideInLand;
    QString m_subRelativeRegionId;
    QString m_subCityTp;
    QString m_subSleReturnCountryId;
    QString m_subSelectedRegionId;
    std::optional<IndexPath> m_subSelectedPath;
    QPointer<QWidget> m_tableShadowView;
    QPointer<QWidget> m_subTableShadowView;
    std::optional<Region> m_subCity;
    bool m_subTableLoading = false;
};
