#pragma once

#include "chauffeur/models/MVTVadEdoModel.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "core/model/MVTModelDelegate.h"
#include "core/promotion/models/ActivityModel.h"
#include "core/ui/CheckboxDelegate.h"
#include "core/ui/RefreshTableHeaderDelegate.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "places/models/HolidayDate.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/WebView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DaijiaFiltersModel;
class DaijiaRequestParam;
class DaijiaSelfDriveInfo;
class IndicatorView;

// The quotes of one chauffeur search, one row per car model. Two search models run side by
// side over one set of parameters: the real-time search, reported by the bar at the bottom,
// after which the user may reload the list at the fresher prices, and the list itself, page
// by page as the user pulls past the end. Filters, kept ones included, reload it from page 1;
// the promotion of the service type shows in a panel; a row opens the car's quotes.
class DaiJiaSearchListViewController : public UIViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public RefreshTableHeaderDelegate,
                                       public MVTModelDelegate,
                                       public CheckboxDelegate,
                                       public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 70;
    static constexpr double kFooterHeight = 65;
    static constexpr double kProgressHeight = 65;
    static constexpr double kProgressSlideSeconds = 1.2;
    static QString realTimePrompt() { return QStringLiteral("实时搜索"); }
    static QString listFailedText() { return QStringLiteral("抱歉，加载数据失败了，请检查网络是否可用后再试."); }

    explicit DaiJiaSearchListViewController(QObject* parent = nullptr);
    ~DaiJiaSearchListViewController() override;

    // The search the form hands over before the push.
    QString daijiaTyId;
    QString daijiaDate;
    std::optional<HolidayDate> selectedDate;
    QString hour;
    QString minute;
    QString daijiaCityId;
    int daijiaCityPointId = 0;
    QString daijiaDay;
    int daijiaColorId = 0;
    QString daiJiaColorName;
    int isRentCityId = 0;
    int isRentCityAirId = 0;
    int isRentCityPointId = 0;
    int isRetunCityId = 0;
    int isRetunCityPointId = 0;
    int isRetunCityAirId = 0;
    QString daiJiaCity;
    QString daiJiaRentCity;
    QString daiJiaCityPointName;
    QString daiJiaCityAir;
    bool isFiltersBrand = false;

    // The form, not owned; its callback runs only while it is there.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setIsShai(std::function<void()> callback) { m_isShai = std::move(callback); }

    // Working state.
    std::shared_ptr<DaijiaRequestParam> requestParam() const { return m_requestParam; }
    MVTVadEdoModel* inTimeSelfDriveModel() const { return m_inTimeSelfDriveModel; }
    MVTVadEdoModel* daijiaDriveModel() const { return m_daijiaDriveModel; }
    std::shared_ptr<DaijiaFiltersModel> model() const { return m_model; }
    QList<std::shared_ptr<DaijiaSelfDriveInfo>> allDaijiaDriveCar() const { return m_allDaijiaDriveCar; }
    QString message() const { return m_message; }
    ActivityModel* activotyModel() const { return m_activotyModel; }
    bool isRTSearching() const { return m_rtSearching; }
    bool isRTSearchingDone() const { return m_rtSearchingDone; }
    bool isRTSearchingFailed() const { return m_rtSearchingFailed; }
    // What the bar says while no real-time search ran (kept filters applied): that, and the
    // search it starts.
    static const QString kNoSearchText; // "已应用保存的筛选，点击实时搜索"
    bool isHiddenProgress() const { return m_hiddenProgress; }
    bool isReloading() const { return m_reloading; }
    IndicatorView* indicatorView() const;
    RefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    // The completion prompt while it is up.
    UIAlertView* completedDialog() const { return m_completedDialog; }

    // Outlets of the interface file.
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table) { m_tableView = table; }
    UILabel* lblMessage() const { return m_lblMessage; }
    void setLblMessage(UILabel* label) { m_lblMessage = label; }
    UILabel* companyCountLabel() const { return m_companyCountLabel; }
    void setCompanyCountLabel(UILabel* label) { m_companyCountLabel = label; }
    UILabel* daijiaDriveCountLabel() const { return m_daijiaDriveCountLabel; }
    void setDaijiaDriveCountLabel(UILabel* label) { m_daijiaDriveCountLabel = label; }
    UILabel* cityLabel() const { return m_cityLabel; }
    void setCityLabel(UILabel* label) { m_cityLabel = label; }
    UIButton* cityBtnIcon() const { return m_cityBtnIcon; }
    void setCityBtnIcon(UIButton* button) { m_cityBtnIcon = button; }
    UILabel* pointLabel() const { return m_pointLabel; }
    void setPointLabel(UILabel* label) { m_pointLabel = label; }
    UIButton* pointBtnIcon() const { return m_pointBtnIcon; }
    void setPointBtnIcon(UIButton* button) { m_pointBtnIcon = button; }
    UILabel* dateTimeLabel() const { return m_dateTimeLabel; }
    void setDateTimeLabel(UILabel* label) { m_dateTimeLabel = label; }
    QWidget* progressContainerView() const { return m_progressContainerView; }
    void setProgressContainerView(QWidget* view) { m_progressContainerView = view; }
    RotatingImageView* progressImgV() const { return m_progressImgV; }
    void setProgressImgV(RotatingImageView* view) { m_progressImgV = view; }
    UILabel* progressTipLabel() const { return m_progressTipLabel; }
    void setProgressTipLabel(UILabel* label) { m_progressTipLabel = label; }
    UIButton* progressRefreshBtn() const { return m_progressRefreshBtn; }
    void setProgressRefreshBtn(UIButton* button) { m_progressRefreshBtn = button; }
    UIButton* progressIndicateBtn() const { return m_progressIndicateBtn; }
    void setProgressIndicateBtn(UIButton* button) { m_progressIndicateBtn = button; }
    QWidget* activotyView() const { return m_activotyView; }
    void setActivotyView(QWidget* view) { m_activotyView = view; }
    UILabel* titleLab() const { return m_titleLab; }
    void setTitleLab(UILabel* label) { m_titleLab = label; }
    UILabel* contentLab() const { return m_contentLab; }
    void setContentLab(UILabel* label) { m_contentLab = label; }
    WebView* urlWebView() const { return m_urlWebView; }
    void setUrlWebView(WebView* view) { m_urlWebView = view; }
    UIButton* closeViewBtn() const { return m_closeViewBtn; }
    void setCloseViewBtn(UIButton* button) { m_closeViewBtn = button; }
    UIButton* activotyBtn() const { return m_activotyBtn; }
    void setActivotyBtn(UIButton* button) { m_activotyBtn = button; }
    DaijiaSearchListCell* searchListCell() const { return m_searchListCell; }
    void setSearchListCell(DaijiaSearchListCell* cell) { m_searchListCell = cell; }

    // The "筛选" button.
    void selectShai();
    void readLocalFiltersModel();
    // Also the filter screen's answer; nothing for no set.
    void doFilteringptWithFiltersModel(const std::shared_ptr<DaijiaFiltersModel>& filters);
    void initProgressAnimation();
    void realTimeSearchingBegin();
    void realTimeSearchingSuccess();
    void realTimeSearchingFailure();
    void realTimeSearchingDone();
    void displayProgressView();
    void hideProgressView(bool hidden);
    void showProgressContainerView() { hideProgressView(false); }
    void hideProgressContainerView() { hideProgressView(true); }
    // The bar's action.
    void loadRealTimeData();
    void showRTSearchingCompletedDialog();
    bool isCurControllerInFront() const;
    void showIndicator();
    void hideIndicator();
    void displaySearchConditions();
    void displaydaijiaDriveInfo();
    void displayTableEmptyMessage(const QString& message);
    void reloadTableViewDataSource() { m_reloading = true; }
    void doneLoadingTableViewData();
    void activity();
    void addActivotyView();
    // The promotion text's height at 16 pt within 220 x 1000; 0 without one.
    qreal calculationHeigt() const;
    void showActivityView();
    void closeActivityView();
    // Not called by anything here: the spin while searching, and leaving without the back button.
    void startRealTimeSearchingAnimation();
    void back2PreView();

    bool refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView* view) override;
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView* view) override;
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void checkedChange(CheckboxView* checkbox, bool value) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void fillRequestParam();
    // The list model is replaced whenever the list starts over from page 1.
    void replaceListModel();
    void loadFirstPage();
    QString placeText() const;
    qreal pageHeight() const;
    // The bar rests on the page's bottom edge in sight, just below it slid out (439 and 504 on
    // the tall screen's page, 351 and 416 otherwise).
    qreal barY(bool hidden) const;

    QPointer<QObject> m_target;
    std::function<void()> m_isShai;
    std::shared_ptr<DaijiaRequestParam> m_requestParam;
    QPointer<MVTVadEdoModel> m_inTimeSelfDriveModel;
    QPointer<MVTVadEdoModel> m_daijiaDriveModel;
    std::shared_ptr<DaijiaFiltersModel> m_model;
    QList<std::shared_ptr<DaijiaSelfDriveInfo>> m_allDaijiaDriveCar;
    QString m_message;
    QPointer<ActivityModel> m_activotyModel;
    bool m_rtSearching = false;
    bool m_rtSearchingDone = false;
    bool m_rtSearchingFailed = false;
    // A real-time search answered: only then has anything real-time been updated.
    bool m_rtSearchingSucceeded = false;
    bool m_hiddenProgress = false;
    bool m_reloading = false;
    bool m_barPlaced = false;
    QPointer<RefreshTableHeaderView> m_refreshHeaderView;
    QPointer<UIAlertView> m_completedDialog;

    QPointer<UITableView> m_tableView;
    QPointer<UILabel> m_lblMessage;
    QPointer<UILabel> m_companyCountLabel;
    QPointer<UILabel> m_daijiaDriveCountLabel;
    QPointer<UILabel> m_cityLabel;
    QPointer<UIButton> m_cityBtnIcon;
    QPointer<UILabel> m_pointLabel;
    QPointer<UIButton> m_pointBtnIcon;
    QPointer<UILabel> m_dateTimeLabel;
    QPointer<QWidget> m_progressContainerView;
    QPointer<RotatingImageView> m_progressImgV;
    QPointer<UILabel> m_progressTipLabel;
    QPointer<UIButton> m_progressRefreshBtn;
    QPointer<UIButton> m_progressIndicateBtn;
    QPointer<QWidget> m_activotyView;
    QPointer<UILabel> m_titleLab;
    QPointer<UILabel> m_contentLab;
    QPointer<WebView> m_urlWebView;
    QPointer<UIButton> m_closeViewBtn;
    QPointer<UIButton> m_activotyBtn;
    QPointer<DaijiaSearchListCell> m_searchListCell;
};
