#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QMap>
#include <QPointer>

#include <memory>

#include "selfdrive_search/PriceCell.h"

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
    UIImageView* imvCarPic() const { return m_imvCarPic; }
    void setImvCarPic(UIImageView* view) { m_imvCarPic = view; }
    UILabel* lblCarName() const { return m_lblCarName; }
    void setLblCarName(UILabel* label) { m_lblCarName = label; }
    UILabel* lblCarBrand() const { return m_lblCarBrand; }
    void setLblCarBrand(UILabel* label) { m_lblCarBrand = label; }
    UILabel* lblCarModel() const { return m_lblCarModel; }
    void setLblCarModel(UILabel* label) { m_lblCarModel = label; }
    UILabel* lblRentInfo() const { return m_lblRentInfo; }
    void setLblRentInfo(UILabel* label) { m_lblRentInfo = label; }
    UILabel* lblReturnInfo() const { return m_lblReturnInfo; }
    void setLblReturnInfo(UILabel* label) { m_lblReturnInfo = label; }
    UIButton* btnCarPictures() const { return m_btnCarPictures; }
    void setBtnCarPictures(UIButton* button);
    PriceCell* priceCell() const { return m_priceCell; }
    void setPriceCell(PriceCell* cell) { m_priceCell = cell; }

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCarInfomation();
    void layoutInterfaceViews();
    std::shared_ptr<SelfDriveQuotationInfo> quoteOfSection(int section) const;

    std::shared_ptr<SelfDriveInfo> m_selfDriveInfo;
    std::shared_ptr<SelfDriveRequestParam> m_requestParam;
    QMap<IndexPath, bool> m_cellStates;
    QPointer<UITableView> m_tableView;
    QPointer<QWidget> m_vHeader;
    QPointer<UIImageView> m_imvCarPic;
    QPointer<UILabel> m_lblCarName;
    QPointer<UILabel> m_lblCarBrand;
    QPointer<UILabel> m_lblCarModel;
    QPointer<UILabel> m_lblRentInfo;
    QPointer<UILabel> m_lblReturnInfo;
    QPointer<UIButton> m_btnCarPictures;
    QPointer<PriceCell> m_priceCell;
};
