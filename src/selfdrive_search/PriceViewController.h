#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/QuoteCarHeader.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QMap>
#include <QPointer>

#include <memory>

// "车型报价": every firm's quote for one car model of the result list, a section each, with
// the firm's stores opening under its quote. It sends nothing itself: all it shows comes
// from the search's records. Booking a quote opens its detail.
class PriceViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    explicit PriceViewController(QObject* parent = nullptr);
    ~PriceViewController() override;

    std::shared_ptr<SelfDriveInfo> selfDriveInfo() const { return m_selfDriveInfo; }
    void setSelfDriveInfo(const std::shared_ptr<SelfDriveInfo>& info) { m_selfDriveInfo = info; }
    std::shared_ptr<SelfDriveRequestParam> requestParam() const { return m_requestParam; }
    void setRequestParam(const std::shared_ptr<SelfDriveRequestParam>& param) { m_requestParam = param; }
    // Index path to whether that quote's store list is open.
    QMap<IndexPath, bool> cellStates() const { return m_cellStates; }

    // The cell actions and the header's car-pictures button.
    void didPriceCellExpanded(PriceCell* cell);
    void didPriceCellBooked(PriceCell* cell);
    void viewCarPictures();

    // Outlets of the interface file.
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table);
    QWidget* vHeader() const { return m_vHeader; }
    void setVHeader(QWidget* view) { m_vHeader = view; }
    UIImageView* imvCarPic() const { return m_car.picture; }
    UILabel* lblCarName() const { return m_car.name; }
    UILabel* lblCarBrand() const { return m_car.brand; }
    UILabel* lblCarModel() const { return m_car.model; }
    UIButton* btnCarPictures() const { return m_car.pictures; }
    // The car's picture, name, brand, model line and car-pictures button.
    void setCarHeader(const QuoteCarHeader::Views& car);
    UILabel* lblRentInfo() const { return m_lblRentInfo; }
    void setLblRentInfo(UILabel* label) { m_lblRentInfo = label; }
    UILabel* lblReturnInfo() const { return m_lblReturnInfo; }
    void setLblReturnInfo(UILabel* label) { m_lblReturnInfo = label; }
    PriceCell* priceCell() const { return m_priceCell; }
    void setPriceCell(PriceCell* cell) { m_priceCell = cell; }

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override { layoutInterfaceViews(); }

private:
    void setCarInfomation();
    void layoutInterfaceViews();
    std::shared_ptr<SelfDriveQuotationInfo> quoteOfSection(int section) const;

    std::shared_ptr<SelfDriveInfo> m_selfDriveInfo;
    std::shared_ptr<SelfDriveRequestParam> m_requestParam;
    QMap<IndexPath, bool> m_cellStates;
    QPointer<UITableView> m_tableView;
    QPointer<QWidget> m_vHeader;
    QuoteCarHeader::Views m_car;
    QPointer<UILabel> m_lblRentInfo;
    QPointer<UILabel> m_lblReturnInfo;
    QPointer<PriceCell> m_priceCell;
};
