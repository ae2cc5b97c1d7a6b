#pragma once

#include "chauffeur/views/DaiJiaPriceCell.h"
#include "chauffeur/views/DaijiaConditionsHeader.h"
#include "core/model/MVTModelDelegate.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>

#include <memory>

class DaiJiaGetSourceDiscountsModel;
class DaijiaCarMessage;
class DaijiaDriveQuotationInfo;
class DaijiaRequestParam;
class DaijiaSelfDriveInfo;

// "车型报价": one car model of the chauffeur quote list with the search header and a section
// per supplier quote. Booking a platform quote (source 4) opens the order form at once; any
// other first asks for the supplier's discounts and opens the form with them. Portrait only.
class DaijiaPriceViewController : public UIViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public MVTModelDelegate,
                                  public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 152;

    explicit DaijiaPriceViewController(QObject* parent = nullptr);
    ~DaijiaPriceViewController() override;

    // Set by the list: the car model, the very parameters of its search and its header.
    std::shared_ptr<DaijiaSelfDriveInfo> daijiaDriveInfo() const { return m_daijiaDriveInfo; }
    void setDaijiaDriveInfo(const std::shared_ptr<DaijiaSelfDriveInfo>& info) { m_daijiaDriveInfo = info; }
    std::shared_ptr<DaijiaRequestParam> requestParam() const { return m_requestParam; }
    void setRequestParam(const std::shared_ptr<DaijiaRequestParam>& param) { m_requestParam = param; }
    std::shared_ptr<DaijiaCarMessage> daijiaCarMessage() const { return m_daijiaCarMessage; }
    void setDaijiaCarMessage(const std::shared_ptr<DaijiaCarMessage>& header) { m_daijiaCarMessage = header; }
    // The discount request of the last booking attempt; none before the first.
    std::shared_ptr<DaiJiaGetSourceDiscountsModel> getSdisModel() const { return m_getSdisModel; }
    std::shared_ptr<DaijiaDriveQuotationInfo> geiQuotationInfo() const { return m_geiQuotationInfo; }

    // Outlets of the interface file.
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table);
    UIImageView* imvCarPic() const { return m_imvCarPic; }
    void setImvCarPic(UIImageView* view) { m_imvCarPic = view; }
    UILabel* lblCarName() const { return m_lblCarName; }
    void setLblCarName(UILabel* label) { m_lblCarName = label; }
    UILabel* lblCarBrand() const { return m_lblCarBrand; }
    void setLblCarBrand(UILabel* label) { m_lblCarBrand = label; }
    UILabel* lblCarModel() const { return m_lblCarModel; }
    void setLblCarModel(UILabel* label) { m_lblCarModel = label; }
    UILabel* cityLabel() const { return m_header.cityLabel; }
    UIButton* cityBtnIcon() const { return m_header.cityBtnIcon; }
    UILabel* pointLabel() const { return m_header.pointLabel; }
    UIButton* pointBtnIcon() const { return m_header.pointBtnIcon; }
    UILabel* dateTimeLabel() const { return m_header.dateTimeLabel; }
    void setConditionsHeader(const DaijiaConditionsHeader::Views& views) { m_header = views; }
    DaiJiaPriceCell* priceCell() const { return m_priceCell; }
    void setPriceCell(DaiJiaPriceCell* cell) { m_priceCell = cell; }

    void setCarInfomation(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote);
    void displaySearchConditions(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote);
    // "%d款%@" from a year of 1 or more, else the name alone.
    static QString carNameText(const DaijiaDriveQuotationInfo& quote);
    // The brand, with "(手动挡)" for a manual car without colour, or with the colour.
    static QString carBrandText(const DaijiaDriveQuotationInfo& quote);
    // "%@厢", "/%d座", "/手动挡" or "/自动挡", without a leading "/".
    static QString carModelText(const DaijiaDriveQuotationInfo& quote);

    // The cell actions and the car picture's.
    void didPriceCellBooked(DaiJiaPriceCell* cell);
    void didPresentCountBtn(DaiJiaPriceCell* cell);
    void viewCarPictures(QObject* sender = nullptr);
    void isGetSourceDiscounts(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote);
    void show(const QString& message);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    // The quotes reach the screen's bottom edge, whatever its height.
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<DaijiaDriveQuotationInfo> quoteOfCell(DaiJiaPriceCell* cell) const;
    void openForm(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote);

    std::shared_ptr<DaijiaSelfDriveInfo> m_daijiaDriveInfo;
    std::shared_ptr<DaijiaRequestParam> m_requestParam;
    std::shared_ptr<DaijiaCarMessage> m_daijiaCarMessage;
    std::shared_ptr<DaiJiaGetSourceDiscountsModel> m_getSdisModel;
    std::shared_ptr<DaijiaDriveQuotationInfo> m_geiQuotationInfo;
    QPointer<UITableView> m_tableView;
    QPointer<UIImageView> m_imvCarPic;
    QPointer<UILabel> m_lblCarName;
    QPointer<UILabel> m_lblCarBrand;
    QPointer<UILabel> m_lblCarModel;
    DaijiaConditionsHeader::Views m_header;
    QPointer<DaiJiaPriceCell> m_priceCell;
};
