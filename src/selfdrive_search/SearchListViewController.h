#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/promotion/models/ActivityModel.h"
#include "core/ui/CheckboxDelegate.h"
#include "core/ui/RefreshTableHeaderDelegate.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "places/models/Region.h"
#include "platform/base/WeakRef.h"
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
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListViewControllerDelegate.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class FiltersModel;
class IndicatorView;
class SelfDriveInfo;
class SelfDriveRequestParam;

// The car models found for one set of domestic self-drive conditions. Over one set of
// request parameters it runs two state machines side by side, each on its own search
// model: the list load (first page with the server session, then further pages as the
// user pulls past the end) and the real-time search, after which the user may reload the
// list with fresh prices. It also shows the conditions and counts, a progress bar, the
// filters, the result map and a promotion; a row opens the quotes of its car.
class SearchListViewController : public UIViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public RefreshTableHeaderDelegate,
                                 public MVTModelDelegate,
                                 public CheckboxDelegate,
                                 public UIAlertViewDelegate
{
    Q_OBJECT
public:
    enum ListStatue {
        ListNone = -1,
        ListLoadStart = 0,
        ListLoading = 1,
        ListLoadSuccess = 2,
        ListLoadFailure = 3,
        ListLoadInvalid = 4
    };
    enum SearchStatue {
        SearchNone = -1,
        SearchStart = 0,
        SearchLoading = 1,
        SearchSuccess = 2,
        SearchFailure = 3,
        SearchFinish = 5
    };
    static constexpr int kMapButtonTag = 2001;
    static constexpr double kRowHeight = 70;
    static constexpr double kFooterHeight = 65;
    static constexpr double kProgressSlideSeconds = 1.2;
    static constexpr double kActivityFadeSeconds = 1.0;
    static QString realTimePrompt() { return QStringLiteral("实时搜索"); }
    static QString officeHoursHint();

    explicit SearchListViewController(QObject* parent = nullptr);
    ~SearchListViewController() override;

    // Inputs, set before the push.
    Region rentCity() const { return m_rentCity; }
    void setRentCity(const Region& city) { m_rentCity = city; }
    Region returnCity() const { return m_returnCity; }
    void setReturnCity(const Region& city) { m_returnCity = city; }
    QString rentDate() const { return m_rentDate; }
    void setRentDate(const QString& date) { m_rentDate = date; }
    QString returnDate() const { return m_returnDate; }
    void setReturnDate(const QString& date) { m_returnDate = date; }
    QString rentTime() const { return m_rentTime; }
    void setRentTime(const QString& time) { m_rentTime = time; }
    QString returnTime() const { return m_returnTime; }
    void setReturnTime(const QString& time) { m_returnTime = time; }
    SearchListViewControllerDelegate* searchListDelegate() const { return m_searchListDelegate.get(); }
    void setSearchListDelegate(SearchListViewControllerDelegate* delegate) { m_searchListDelegate = delegate; }

    bool reloading() const { return m_reloading; }
    // YES loads the next page; NO tells the footer the load has ended.
    void setReloading(bool reloading);
    bool withSession() const { return m_withSession; }
    int listStatue() const { return m_listStatue; }
    // Stores the state, tells the map and runs the state's entry operation.
    void setListStatue(int listStatue);
    int searchStatue() const { return m_searchStatue; }
    void setSearchStatue(int searchStatue);

    QList<std::shared_ptr<SelfDriveInfo>> allSelfDriveCar() const { return m_allSelfDriveCar; }
    MVTSelfDriveModel* inTimeSelfDriveModel() const { return m_inTimeSelfDriveModel; }
    MVTSelfDriveModel* selfDriveModel() const { return m_selfDriveModel; }
    std::shared_ptr<SelfDriveRequestParam> requestParam() const { return m_requestParam; }
    std::shared_ptr<FiltersModel> filters() const { return m_filters; }
    QString message() const { return m_message; }
    // Stores the text and shows the message line for a non-empty one.
    void setMessage(const QString& message);
    QString hint() const { return m_hint; }
    // Stores the hint and shows it as a toast.
    void setHint(const QString& hint);
    IndicatorView* indicatorView() const;
    ActivityModel* activotyModel() const { return m_activotyModel; }
    UIViewController* mapModelController() const { return m_mapModelController; }
    // The hold action of the map: nothing drops the reference.
    void setMapModelController(UIViewController* controller) { m_mapModelController = controller; }

    // Outlets of the interface file.
    QWidget* progressContainerView() const { return m_progressContainerView; }
    void setProgressContainerView(QWidget* view) { m_progressContainerView = view; }
    UIButton* progressRefreshBtn() const { return m_progressRefreshBtn; }
    void setProgressRefreshBtn(UIButton* button) { m_progressRefreshBtn = button; }
    UIButton* progressIndicateBtn() const { return m_progressIndicateBtn; }
    void setProgressIndicateBtn(UIButton* button) { m_progressIndicateBtn = button; }
    RotatingImageView* progressImgV() const { return m_progressImgV; }
    void setProgressImgV(RotatingImageView* view) { m_progressImgV = view; }
    UILabel* progressTipLabel() const { return m_progressTipLabel; }
    void setProgressTipLabel(UILabel* label) { m_progressTipLabel = label; }
    UILabel* rentCityLabel() const { return m_rentCityLabel; }
    void setRentCityLabel(UILabel* label) { m_rentCityLabel = label; }
    UILabel* returnCityLabel() const { return m_returnCityLabel; }
    void setReturnCityLabel(UILabel* label) { m_returnCityLabel = label; }
    UILabel* rentDatetimeLabel() const { return m_rentDatetimeLabel; }
    void setRentDatetimeLabel(UILabel* label) { m_rentDatetimeLabel = label; }
    UILabel* returnDatetimeLabel() const { return m_returnDatetimeLabel; }
    void setReturnDatetimeLabel(UILabel* label) { m_returnDatetimeLabel = label; }
    UILabel* companyCountLabel() const { return m_companyCountLabel; }
    void setCompanyCountLabel(UILabel* label) { m_companyCountLabel = label; }
    UILabel* selfDriveCountLabel() const { return m_selfDriveCountLabel; }
    void setSelfDriveCountLabel(UILabel* label) { m_selfDriveCountLabel = label; }
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table) { m_tableView = table; }
    SearchListCell* searchListCell() const { return m_searchListCell; }
    void setSearchListCell(SearchListCell* cell) { m_searchListCell = cell; }
    RefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    UILabel* lblMessage() const { return m_lblMessage; }
    void setLblMessage(UILabel* label) { m_lblMessage = label; }
    QWidget* filtersCountView() const { return m_filtersCountView; }
    void setFiltersCountView(QWidget* view) { m_filtersCountView = view; }
    QWidget* selfDriveCountView() const { return m_selfDriveCountView; }
    void setSelfDriveCountView(QWidget* view) { m_selfDriveCountView = view; }
    QWidget* activotyView() const { return m_activotyView; }
    void setActivotyView(QWidget* view) { m_activotyView = view; }
    UIButton* closeViewBtn() const { return m_closeViewBtn; }
    void setCloseViewBtn(UIButton* button) { m_closeViewBtn = button; }
    UILabel* titleLab() const { return m_titleLab; }
    void setTitleLab(UILabel* label) { m_titleLab = label; }
    UILabel* contentLab() const { return m_contentLab; }
    void setContentLab(UILabel* label) { m_contentLab = label; }
    WebView* urlWebView() const { return m_urlWebView; }
    void setUrlWebView(WebView* view) { m_urlWebView = view; }
    UIButton* activotyBtn() const { return m_activotyBtn; }
    void setActivotyBtn(UIButton* button) { m_activotyBtn = button; }

    // Actions of the interface file and of the map.
    void go2FilterView();
    void doFilteringtWithFiltersModel(const std::shared_ptr<FiltersModel>& filters);
    void loadRealTimeData();
    void changeMapModel();
    void showActivityView();
    void closeActivityView();
    // The right navigation button: the map button, made once.
    void navRightButtonTitle(const QString& title, int state);

    void shouldLoadData();
    void displayCountInformation();
    int shownQuoteCount() const;
    // What the header counts: the reply's total of quotes, else those on screen.
    int headerQuoteCount() const;
    void refreshTableView();
    void showRTSearchingCompletedDialog();
    void addActivotyView();
    // The rental starts before 08:30 or ends after 18:30.
    bool didTimeOut() const;
    void genRequestParam();
    // The completion prompt on screen, while it is.
    UIAlertView* completedDialog() const { return m_completedDialog; }

    bool refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView* view) override;
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView* view) override;
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void checkedChange(CheckboxView* checkbox, bool value) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForFooterInSection(UITableView* tableView, int section) override;
    QWidget* tableViewViewForFooterInSection(UITableView* tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override { layoutPage(); }
    // The result map that changeMapModel opens; a test stands its own map in.
    virtual UIViewController* makeMapModelController();

private:
    void layoutPage();
    void listLoadStart();
    void listLoading();
    void listLoadSuccess();
    void listLoadFailure();
    void listLoadInvalid();
    void listLoadFailed(const QString& message);
    // The first page's query as it goes out, without the session.
    QString firstPageQuery() const;
    void searchStart();
    void searchLoading();
    void searchSuccess();
    void searchFailure();
    void searchFinish();
    void showProgress(int searchStatue);
    void slideProgress(bool in);
    void hideIndicatorUnlessListLoading();
    void setRightButtonEnabled(bool enabled);
    void tellMapListStatue(int listStatue);
    void answerFirstPage(int listStatue);
    void answerPage(int resultCode);
    void showFooter();
    void removeFooter();
    void loadActivity();

    bool m_reloading = false;
    // A refused page (a session the server let lapse) is refused again however often it is asked:
    // the next pull starts the list over instead.
    bool m_restartOnNextPull = false;
    // The first-page query of the rows on screen: a failed reload of the same search keeps them.
    QString m_shownListQuery;
    bool m_withSession = true;
    int m_listStatue = ListNone;
    int m_searchStatue = SearchNone;
    QPointer<QWidget> m_progressContainerView;
    QPointer<UIButton> m_progressRefreshBtn;
    QPointer<UIButton> m_progressIndicateBtn;
    QPointer<RotatingImageView> m_progressImgV;
    QPointer<UILabel> m_progressTipLabel;
    QPointer<UILabel> m_rentCityLabel;
    QPointer<UILabel> m_returnCityLabel;
    QPointer<UILabel> m_rentDatetimeLabel;
    QPointer<UILabel> m_returnDatetimeLabel;
    QPointer<UILabel> m_companyCountLabel;
    QPointer<UILabel> m_selfDriveCountLabel;
    QPointer<UITableView> m_tableView;
    QPointer<SearchListCell> m_searchListCell;
    QPointer<RefreshTableHeaderView> m_refreshHeaderView;
    QPointer<UIViewController> m_mapModelController;
    Region m_rentCity;
    Region m_returnCity;
    QString m_rentDate;
    QString m_returnDate;
    QString m_rentTime;
    QString m_returnTime;
    QList<std::shared_ptr<SelfDriveInfo>> m_allSelfDriveCar;
    QPointer<MVTSelfDriveModel> m_inTimeSelfDriveModel;
    QPointer<MVTSelfDriveModel> m_selfDriveModel;
    std::shared_ptr<SelfDriveRequestParam> m_requestParam;
    std::shared_ptr<FiltersModel> m_filters;
    WeakRef<SearchListViewControllerDelegate> m_searchListDelegate;
    QPointer<UILabel> m_lblMessage;
    QString m_message;
    QString m_hint;
    QPointer<QWidget> m_filtersCountView;
    QPointer<QWidget> m_selfDriveCountView;
    QPointer<QWidget> m_activotyView;
    QPointer<UIButton> m_closeViewBtn;
    QPointer<UILabel> m_titleLab;
    QPointer<UILabel> m_contentLab;
    QPointer<WebView> m_urlWebView;
    QPointer<UIButton> m_activotyBtn;
    QPointer<ActivityModel> m_activotyModel;
    QPointer<UIAlertView> m_completedDialog;
};
