#pragma once

#include "core/model/MVTModelDelegate.h"
#include "overseas/SearchListCellW.h"
#include "overseas/models/CarInfoWModel.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "places/models/Region.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class FilterAction;

// "车型列表": the cars abroad for the search the overseas form hands over, loaded once. Rows
// sort by price or by name, each tap flipping the direction, and narrow by the filter screen;
// a row opens the booking of its car.
class SearchListWViewController : public UIViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UIAlertViewDelegate,
                                  public MVTModelDelegate
{
    Q_OBJECT
public:
    using CarList = QList<std::shared_ptr<CarInfoWModel>>;

    static constexpr double kRowHeight = 97;
    static QString loadingText() { return QStringLiteral("正在加载，请稍后..."); }
    static QString emptyListText() { return QStringLiteral("没有找到合适的车辆"); }
    // Behind the retry alert of a list that failed to come: no word that there are no cars.
    static QString failedListText() { return QStringLiteral("加载列表失败了，请稍后重试"); }
    static QString filteredEmptyText() { return QStringLiteral("抱歉，没有找到相关的车型，请放宽筛选条件试试。"); }
    static QString sortUpImage() { return QStringLiteral("btn_toolbar_sort_asc.png"); }
    static QString sortDownImage() { return QStringLiteral("btn_toolbar_sort_desc.png"); }

    explicit SearchListWViewController(QObject* parent = nullptr);
    ~SearchListWViewController() override;

    // The search, set by the form before the list is pushed.
    Region rentCountry() const { return m_rentCountry; }
    void setRentCountry(const Region& region) { m_rentCountry = region; }
    Region rentRegion() const { return m_rentRegion; }
    void setRentRegion(const Region& region) { m_rentRegion = region; }
    Region rentPiont() const { return m_rentPiont; }
    void setRentPiont(const Region& region) { m_rentPiont = region; }
    Region returnCountry() const { return m_returnCountry; }
    void setReturnCountry(const Region& region) { m_returnCountry = region; }
    Region returnRegion() const { return m_returnRegion; }
    void setReturnRegion(const Region& region) { m_returnRegion = region; }
    Region returnPiont() const { return m_returnPiont; }
    void setReturnPiont(const Region& region) { m_returnPiont = region; }
    // "yyyy-MM-dd HH:mm".
    QString rentDate() const { return m_rentDate; }
    void setRentDate(const QString& date) { m_rentDate = date; }
    QString returnDate() const { return m_returnDate; }
    void setReturnDate(const QString& date) { m_returnDate = date; }

    MVTSearchListWModel* listModel() const { return m_listModel; }
    CarList sourceData() const { return m_sourceData; }
    CarList workData() const { return m_workData; }
    FilterAction* filterAction() const { return m_filterAction.get(); }
    QString message() const { return m_message; }
    bool isPrice() const { return m_isPrice; }
    bool isCarName() const { return m_isCarName; }
    // The retry alert while it is on screen.
    UIAlertView* failureAlert() const { return m_failureAlert; }

    // Outlets of the interface files.
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table) { m_tableView = table; }
    SearchListCellW* tableCell() const { return m_tableCell; }
    void setTableCell(SearchListCellW* cell) { m_tableCell = cell; }
    UILabel* lblCountry() const { return m_lblCountry; }
    void setLblCountry(UILabel* label) { m_lblCountry = label; }
    UILabel* lblRentRegion() const { return m_lblRentRegion; }
    void setLblRentRegion(UILabel* label) { m_lblRentRegion = label; }
    UILabel* lblRentDate() const { return m_lblRentDate; }
    void setLblRentDate(UILabel* label) { m_lblRentDate = label; }
    UILabel* lblReturnRegion() const { return m_lblReturnRegion; }
    void setLblReturnRegion(UILabel* label) { m_lblReturnRegion = label; }
    UILabel* lblReturnDate() const { return m_lblReturnDate; }
    void setLblReturnDate(UILabel* label) { m_lblReturnDate = label; }
    UILabel* lblCarCount() const { return m_lblCarCount; }
    void setLblCarCount(UILabel* label) { m_lblCarCount = label; }
    UILabel* lblMessage() const { return m_lblMessage; }
    void setLblMessage(UILabel* label) { m_lblMessage = label; }
    UIButton* priceBtn() const { return m_priceBtn; }
    void setPriceBtn(UIButton* button) { m_priceBtn = button; }
    UIButton* carNameBtn() const { return m_carNameBtn; }
    void setCarNameBtn(UIButton* button) { m_carNameBtn = button; }
    UIButton* filterBtn() const { return m_filterBtn; }
    void setFilterBtn(UIButton* button) { m_filterBtn = button; }

    // Toolbar actions.
    void clickPirce();
    void clickCarName();
    void acFilter();
    // The filter screen's selection: the reply's cars in reply order, narrowed by it.
    void handleFilterAction(const QVariant& set);
    // "相关车辆%d辆", and the text shown while no row is.
    void setCarCount(int count, const QString& errorMessage);
    void genListModel();
    void loadData();

    // Upright only.
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    // The cars in ascending price order: prices compared as numbers, whether the reply wrote
    // them as texts or numbers; equal prices in the order given.
    static CarList sortedByPrice(const CarList& cars);
    // The same by name, names compared as texts, case-sensitive.
    static CarList sortedByName(const CarList& cars);

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // The rows shown, in the order of the reply: ties of a sort keep it.
    CarList shownInReplyOrder() const;
    // Ascending the first time, then the exact reverse, and so on; the button shows the way.
    void sortRows(const CarList& ascending, bool& ascendingNext, UIButton* button);
    void stopLoading();

    Region m_rentCountry;
    Region m_rentRegion;
    Region m_rentPiont;
    Region m_returnCountry;
    Region m_returnRegion;
    Region m_returnPiont;
    QString m_rentDate;
    QString m_returnDate;
    QPointer<MVTSearchListWModel> m_listModel;
    CarList m_sourceData;
    CarList m_workData;
    bool m_hasRows = false;
    std::unique_ptr<FilterAction> m_filterAction;
    QString m_message;
    bool m_isPrice = true;
    bool m_isCarName = true;
    QPointer<UIAlertView> m_failureAlert;

    QPointer<UITableView> m_tableView;
    QPointer<SearchListCellW> m_tableCell;
    QPointer<UILabel> m_lblCountry;
    QPointer<UILabel> m_lblRentRegion;
    QPointer<UILabel> m_lblRentDate;
    QPointer<UILabel> m_lblReturnRegion;
    QPointer<UILabel> m_lblReturnDate;
    QPointer<UILabel> m_lblCarCount;
    QPointer<UILabel> m_lblMessage;
    QPointer<UIButton> m_priceBtn;
    QPointer<UIButton> m_carNameBtn;
    QPointer<UIButton> m_filterBtn;
};
