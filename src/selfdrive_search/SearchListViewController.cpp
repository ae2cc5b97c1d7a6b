/*
 * Runs a rental-car result list as two state machines over one shared request-parameter object:
 * the list load with its further pages, and a real-time search on a second model. setListStatue
 * and setSearchStatue store a state, pass it to the map and run its entry method, which may set
 * the next state. Model answers return through respondFromRequestCode, which sets the closing
 * state or handles a further page. Both machines draw on the same progress bar and loading
 * overlay, so their entry methods look at each other's state. The rental conditions must be set
 * before the view loads, because genRequestParam copies them once.
 */
#include "selfdrive_search/SearchListViewController.h"

#include "core/model/MVTResult.h"
#include "core/promotion/models/ActivityModel.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/MapButton.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"
#include "platform/web/WebView.h"
#include "selfdrive_search/FilterViewController.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/ResultListParts.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListInterfaceFile.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/SearchListMapModelInterface.h"
#include "selfdrive_search/SearchProgressLook.h"
#include "selfdrive_search/models/FiltersModel.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QEvent>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QtMath>

namespace
{
const QString kConnectionFailed = QStringLiteral("连接失败，请检查网络是否可用后再试");
const QString kPageFailed = QStringLiteral("加载失败，请检查您的网络是否可用");
const QString kTimeFormat = QStringLiteral("HH:mm");
// The promotion's own code; a transfer failure comes back under the owner's code, which is
// not one the screen answers, so it changes nothing.
constexpr int kActivityOwnerCode = 0;
// X of the quote-count box while the filter-count view is visible; kOfferBoxAlone applies when no
// filter group is active and that view is hidden.
constexpr qreal kOfferBoxWithFilters = 108;
constexpr qreal kOfferBoxAlone = 10;

// A companies text lists every firm with its level, "0" when it is off; it filters only
// when some level is not "0".
bool companiesActive(const QString& text)
{
    // Names sit at even positions and levels at odd ones, so the loop starts at 1 and steps by 2.
    // "A|0|B|2" gives A, 0, B, 2: the 0 is passed over and the 2 returns true. An empty text
    // yields a single piece, so the loop never runs and the result is false.
    const QStringList pieces = text.split(QLatin1Char('|'));
    for (int i = 1; i < pieces.size(); i += 2) {
        if (!pieces.at(i).isEmpty() && pieces.at(i) != QLatin1String("0"))
            return true;
    }
    return false;
}
} // namespace

QString SearchListViewController::officeHoursHint()
{
    return QStringLiteral("您的取还车时间超出了部分租车公司的正常营业时间，试试调整时间会有更多车型可供选择哦！");
}

SearchListViewController::SearchListViewController(QObject* parent)
    : UIViewController(parent)
{
    SearchListInterfaceFile::registerNib();
    SearchListCell::registerNib();
    ViewControllerExt::setTitle(this, QStringLiteral("车型列表"));
    m_allSelfDriveCar.reserve(100);
    // The alpha works out as 0.7 * 255 = 178.5, rounded to 179, so the page stays faintly visible
    // behind the overlay.
    auto* overlay = new IndicatorView(QStringLiteral("正在加载，请稍候..."));
    overlay->setBgColor(QColor(0, 0, 0, qRound(0.7 * 255)));
    ViewControllerExt::setIndicatorView(this, overlay);
}

SearchListViewController::~SearchListViewController()
{
    // No late answer may reach a screen that is gone.
    for (MVTSelfDriveModel* model : {m_selfDriveModel.data(), m_inTimeSelfDriveModel.data()}) {
        if (model)
            model->clearDelegateAndCancel();
    }
    if (m_activotyModel)
        m_activotyModel->clearDelegateAndCancel();
    // The map is not owned here and may outlive this controller, so the target handed over in
    // changeMapModel is taken back.
    if (auto* map = dynamic_cast<SearchListMapModelInterface*>(m_mapModelController.data()))
        map->setTarget(nullptr);
}

IndicatorView* SearchListViewController::indicatorView() const
{
    return ViewControllerExt::existingIndicatorView(this);
}

void SearchListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::navBackButton(this);
    // Puts the map button in place before shouldLoadData runs, since listLoading has to find a
    // button in order to disable it.
    navRightButtonTitle(QString(), UIControlStateNormal);
    if (m_rentCityLabel)
        m_rentCityLabel->setText(m_rentCity.name());
    if (m_returnCityLabel)
        m_returnCityLabel->setText(m_returnCity.name());
    // loadActivity sends the text of the two date-time labels as its dates, so they must be filled
    // before it is called.
    if (m_rentDatetimeLabel)
        m_rentDatetimeLabel->setText(QStringLiteral("%1 %2").arg(m_rentDate, m_rentTime));
    if (m_returnDatetimeLabel)
        m_returnDatetimeLabel->setText(QStringLiteral("%1 %2").arg(m_returnDate, m_returnTime));
    if (m_tableView) {
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setRowHeight(kRowHeight);
    }
    // Applies a message that was set before the label outlet existed; with an empty message this
    // hides the label.
    setMessage(m_message);
    shouldLoadData();
    loadActivity();
}

void SearchListViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // viewDidDisappear removes the rotation, so a search still running when the page comes back
    // needs it started again.
    if (m_searchStatue == SearchLoading)
        SearchProgressLook::startSpinning(m_progressImgV);
}

void SearchListViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    if (m_progressImgV)
        m_progressImgV->removeAnimationForKey(SearchProgressLook::animationKey());
}

void SearchListViewController::layoutPage()
{
    QWidget* page = viewIfLoaded();
    if (!page)
        return;
    ResultListParts::fitPage(page, m_tableView, indicatorView());
    if (m_progressContainerView) {
        const bool listFailed = m_listStatue == ListLoadFailure || m_listStatue == ListLoadInvalid;
        // Must agree with what showProgress decides. The range covers the values 1 to 3 (loading,
        // success, failure); SearchFinish is 5 and normally means the bar has left, except that a
        // failed list brings it back as a retry offer.
        const bool shown = (m_searchStatue >= SearchLoading && m_searchStatue <= SearchFailure)
            || (listFailed && m_searchStatue == SearchFinish);
        // At once, ending a slide still aimed at the bottom of the page's earlier height.
        AnimationExt::moveTo(m_progressContainerView,
            QPointF(ViewExt::x(m_progressContainerView),
                shown ? page->height() - ViewExt::height(m_progressContainerView) : page->height()),
            0);
        m_progressContainerView->raise();
    }
}

void SearchListViewController::navRightButtonTitle(const QString& title, int state)
{
    auto* button = qobject_cast<MapButton*>(ViewControllerExt::obtainNavRightButton(this));
    // The tag tells the map button from another button in the same place. Later calls find it and
    // only change its title, so changeMapModel is not connected a second time.
    if (!button || ViewExt::tag(button) != kMapButtonTag) {
        button = new MapButton;
        ViewExt::setTag(button, kMapButtonTag);
        ViewControllerExt::navRightButton(this, button, [this] { changeMapModel(); });
    }
    button->setTitle(title, state);
    button->sizeToFit();
}

void SearchListViewController::setRightButtonEnabled(bool enabled)
{
    if (QWidget* button = ViewControllerExt::obtainNavRightButton(this))
        button->setEnabled(enabled);
}

// Starting.

void SearchListViewController::shouldLoadData()
{
    // Both machines have already run, so their states are entered again to bring the views up to
    // date. Entering ListLoading or SearchLoading only shows progress and sends no request. The
    // office-hours hint is not repeated on this path.
    if (m_listStatue != ListNone && m_searchStatue != SearchNone) {
        setListStatue(m_listStatue);
        setSearchStatue(m_searchStatue);
        return;
    }
    // Absent counts as on, as the preference screen shows it.
    if (ResultListParts::savesFilters() && !m_filters) {
        // Read into a separate object and kept only if the read succeeds, so m_filters stays null
        // and the plain start below is taken when nothing usable was saved.
        auto archived = std::make_shared<FiltersModel>();
        if (archived->loadDataFormArchiver())
            m_filters = archived;
    }
    if (m_filters) {
        // Writes the filters into the request and then starts both machines itself, so they must
        // not be started here as well.
        doFilteringtWithFiltersModel(m_filters);
    } else {
        setListStatue(ListLoadStart);
        setSearchStatue(SearchStart);
    }
    if (didTimeOut())
        setHint(officeHoursHint());
}

bool SearchListViewController::didTimeOut() const
{
    const QTime rent = QTime::fromString(m_rentTime, kTimeFormat);
    const QTime giveBack = QTime::fromString(m_returnTime, kTimeFormat);
    // Both limits are exclusive: a pickup at 08:30 or a return at 18:30 is within hours, while
    // 08:29 or 18:31 is not. A time that does not parse as HH:mm is invalid and never triggers the
    // hint.
    return (rent.isValid() && rent < QTime(8, 30)) || (giveBack.isValid() && giveBack > QTime(18, 30));
}

void SearchListViewController::genRequestParam()
{
    // Made once and then kept, because it gathers the session, page and filters of the running
    // search and is also handed to the map and the quotes screen. City or time setters called
    // after this point do not reach it.
    if (m_requestParam)
        return;
    m_requestParam = std::make_shared<SelfDriveRequestParam>();
    m_requestParam->setRentCity(m_rentCity);
    m_requestParam->setReturnCity(m_returnCity);
    m_requestParam->setRentDate(m_rentDate);
    m_requestParam->setReturnDate(m_returnDate);
    m_requestParam->setRentTime(m_rentTime);
    m_requestParam->setReturnTime(m_returnTime);
}

// The list load.

void SearchListViewController::setListStatue(int listStatue)
{
    // Stored before the entry method runs because that method may set a further state.
    // ListLoadStart, for instance, moves on to ListLoading inside this call, so m_listStatue can
    // differ from the argument once the switch is left.
    m_listStatue = listStatue;
    tellMapListStatue(listStatue);
    switch (listStatue) {
    case ListLoadStart:
        listLoadStart();
        break;
    case ListLoading:
        listLoading();
        break;
    case ListLoadSuccess:
        listLoadSuccess();
        break;
    case ListLoadFailure:
        listLoadFailure();
        break;
    case ListLoadInvalid:
        listLoadInvalid();
        break;
    default:
        break;
    }
}

void SearchListViewController::tellMapListStatue(int listStatue)
{
    // The cast gives null while no map exists or when the controller lacks the interface, and the
    // state is then not passed on. changeMapModel hands over the current state when it creates the
    // map.
    if (auto* map = dynamic_cast<SearchListMapModelInterface*>(m_mapModelController.data()))
        map->setListStatue(listStatue);
}

void SearchListViewController::listLoadStart()
{
    m_restartOnNextPull = false;
    // Cancelled before the request is rewound, so an answer to the old request cannot move the
    // page on or replace the rows of the new load.
    if (m_selfDriveModel)
        m_selfDriveModel->clearDelegateAndCancel();
    // A page still loading is cancelled with it: the footer must not wait for its answer.
    if (m_reloading)
        setReloading(false);
    genRequestParam();
    // Earlier answers may have moved the request on to a later page, so every restart has to
    // rewind it.
    m_requestParam->firstPage();
    if (!m_selfDriveModel)
        m_selfDriveModel = new MVTSelfDriveModel(this, this);
    // A reused model lost its delegate in the cancel above; without setting it again the answer
    // would not arrive here.
    m_selfDriveModel->setDelegate(this);
    // Entered before the request is sent. Set afterwards, ListLoading could overwrite the closing
    // state of an answer delivered within the load call.
    setListStatue(ListLoading);
    m_selfDriveModel->loadSelfDriveList(*m_requestParam, m_withSession);
}

void SearchListViewController::listLoading()
{
    setRightButtonEnabled(false);
    ViewControllerExt::showIndicator(this);
}

void SearchListViewController::listLoadSuccess()
{
    m_allSelfDriveCar = m_selfDriveModel ? m_selfDriveModel->selfDriveList() : QList<std::shared_ptr<SelfDriveInfo>>();
    displayCountInformation();
    // Records which search these rows belong to. listLoadFailed compares it with the query of a
    // later failed load to decide whether the rows may stay.
    m_shownListQuery = firstPageQuery();
    refreshTableView();
    ViewControllerExt::hideIndicator(this);
    setRightButtonEnabled(true);
    setMessage(QString());
    // The bar may have been offering the retry of a failed first page.
    if (m_searchStatue == SearchSuccess || m_searchStatue == SearchFinish)
        showProgress(m_searchStatue);
}

QString SearchListViewController::firstPageQuery() const
{
    return m_requestParam ? m_requestParam->selfDriveListParamStr(false) : QString();
}

void SearchListViewController::listLoadFailure()
{
    listLoadFailed(kConnectionFailed);
}

void SearchListViewController::listLoadInvalid()
{
    listLoadFailed(m_selfDriveModel ? m_selfDriveModel->message() : QString());
}

void SearchListViewController::listLoadFailed(const QString& message)
{
    // The map reads the emptied model, so it stays shut whatever the rows show.
    setRightButtonEnabled(false);
    // A running real-time search keeps the overlay up; hideIndicatorUnlessListLoading takes it
    // down when that search ends.
    if (m_searchStatue != SearchLoading)
        ViewControllerExt::hideIndicator(this);
    // m_listStatue already holds the failure here, so an ended search is now shown as a retry
    // offer.
    showProgress(m_searchStatue);
    // A failed reload of the search on screen leaves its quotes until a good page replaces them.
    if (!m_allSelfDriveCar.isEmpty() && firstPageQuery() == m_shownListQuery) {
        // No further page can be pulled on this table until a good first page places the footer
        // again.
        removeFooter();
        ViewControllerExt::alertTitle(this, QString(), message);
        return;
    }
    m_allSelfDriveCar.clear();
    m_shownListQuery.clear();
    // Comes after the clear: with no rows headerQuoteCount returns 0 whatever total the model
    // still reports.
    displayCountInformation();
    refreshTableView();
    // Said at once: the overlay of a running real-time search covers it until that ends.
    setMessage(message);
}

void SearchListViewController::setReloading(bool reloading)
{
    // Set before the load or the footer call below, since refreshTableHeaderDataSourceIsLoading
    // answers from this flag.
    m_reloading = reloading;
    if (reloading) {
        if (m_selfDriveModel && m_requestParam)
            m_selfDriveModel->loadSelfDriveListPage(*m_requestParam);
        return;
    }
    // The footer may already be gone here, because refreshTableView removes it when the last page
    // has arrived.
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDataSourceDidFinishedLoading(m_tableView);
}

// Returns whether a further page is now loading. The view argument is not read, which lets the
// map's load-more selector call this with null.
bool SearchListViewController::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView*)
{
    if (m_restartOnNextPull) {
        // Same conditions and filters in a new session; the rows stay until the new page comes.
        if (m_requestParam)
            m_requestParam->setSession(QString());
        // Takes the first-page path with its own overlay, so false is returned and m_reloading
        // stays off.
        setListStatue(ListLoadStart);
        return false;
    }
    if (!m_selfDriveModel || m_selfDriveModel->currentPageNo() >= m_selfDriveModel->totalPageCount())
        return false;
    setReloading(true);
    return true;
}

bool SearchListViewController::refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView*)
{
    return m_reloading;
}

void SearchListViewController::refreshTableView()
{
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    // With page 1 of 3 loaded there is more and the footer stays; at 3 of 3 the test fails and the
    // footer is removed. An empty list gets no footer whatever the page numbers say.
    const bool more = m_selfDriveModel && m_selfDriveModel->currentPageNo() < m_selfDriveModel->totalPageCount();
    if (!m_allSelfDriveCar.isEmpty() && more)
        showFooter();
    else
        removeFooter();
}

void SearchListViewController::showFooter()
{
    ResultListParts::placeFooter(m_refreshHeaderView, m_tableView, this);
}

void SearchListViewController::removeFooter()
{
    // Deleting null does nothing, so this may be called without a footer. The QPointer clears
    // itself on deletion, and the checks elsewhere then see that there is none.
    delete m_refreshHeaderView.data();
}

void SearchListViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    // Scroll events reach this controller as the table's delegate. The footer needs both these and
    // the end-of-drag events to notice a pull, which it reports through
    // refreshTableHeaderDidTriggerRefresh.
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDidScroll(scrollView);
}

void SearchListViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool)
{
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDidEndDragging(scrollView);
}

// The real-time search.

void SearchListViewController::setSearchStatue(int searchStatue)
{
    // Nests like setListStatue: SearchStart leads to SearchLoading within the same call, and the
    // map hears both in that order.
    m_searchStatue = searchStatue;
    if (auto* map = dynamic_cast<SearchListMapModelInterface*>(m_mapModelController.data()))
        map->setSearchStatue(searchStatue);
    switch (searchStatue) {
    case SearchStart:
        searchStart();
        break;
    case SearchLoading:
        searchLoading();
        break;
    case SearchSuccess:
        searchSuccess();
        break;
    case SearchFailure:
        searchFailure();
        break;
    case SearchFinish:
        searchFinish();
        break;
    default:
        break;
    }
}

void SearchListViewController::searchStart()
{
    // Every search gets a new model. The old one loses its delegate first, so it cannot report
    // into the new search, and is destroyed from the event loop rather than in the middle of a
    // call that may still be using it.
    if (m_inTimeSelfDriveModel) {
        m_inTimeSelfDriveModel->clearDelegateAndCancel();
        m_inTimeSelfDriveModel->deleteLater();
    }
    genRequestParam();
    m_inTimeSelfDriveModel = new MVTSelfDriveModel(this, this);
    // The map keeps working on the model the list works on.
    if (auto* map = dynamic_cast<SearchListMapModelInterface*>(m_mapModelController.data()))
        map->setInTimeSelfDriveModel(m_inTimeSelfDriveModel);
    // Comes before the request for the same reason as in listLoadStart: an immediate answer must
    // not be overwritten by SearchLoading.
    setSearchStatue(SearchLoading);
    m_inTimeSelfDriveModel->doRealTimeSearching(*m_requestParam);
}

void SearchListViewController::searchLoading()
{
    showProgress(SearchLoading);
}

void SearchListViewController::searchSuccess()
{
    showProgress(SearchSuccess);
    hideIndicatorUnlessListLoading();
}

void SearchListViewController::searchFailure()
{
    showProgress(SearchFailure);
    hideIndicatorUnlessListLoading();
}

void SearchListViewController::searchFinish()
{
    showProgress(SearchFinish);
    hideIndicatorUnlessListLoading();
}

void SearchListViewController::hideIndicatorUnlessListLoading()
{
    // Both machines share one overlay. If the search ends while the first page is still on its
    // way, the overlay stays and the list's own closing step hides it.
    if (m_listStatue != ListLoading)
        ViewControllerExt::hideIndicator(this);
}

void SearchListViewController::showProgress(int searchStatue)
{
    // Fresh prices are no update while the first page failed: the bar offers the retry instead,
    // which loads the list again.
    const bool listFailed = m_listStatue == ListLoadFailure || m_listStatue == ListLoadInvalid;
    const bool searchEnded = searchStatue == SearchSuccess || searchStatue == SearchFinish;
    const bool offerRetry = listFailed && searchEnded;
    // Only the look is switched to failure; m_searchStatue keeps its real value. loadRealTimeData
    // relies on that: it sees no SearchFailure and so reloads the list instead of repeating the
    // search.
    const SearchProgressLook::Slide slide = SearchProgressLook::apply(offerRetry ? SearchFailure : searchStatue,
        m_progressImgV, m_progressTipLabel, {m_progressRefreshBtn, m_progressIndicateBtn});
    // The bar may have slid out at SearchFinish, so a retry offer is always slid in, whatever
    // apply returned.
    if (offerRetry)
        slideProgress(true);
    else if (slide != SearchProgressLook::Stay)
        slideProgress(slide == SearchProgressLook::SlideIn);
}

void SearchListViewController::slideProgress(bool in)
{
    QWidget* page = viewIfLoaded();
    if (!page || !m_progressContainerView)
        return;
    m_progressContainerView->raise();
    // A y equal to the page height lies just below the visible area. On a page 480 high, a bar of
    // 40 rests at 440 when in and at 480 when out.
    const qreal y = in ? page->height() - ViewExt::height(m_progressContainerView) : page->height();
    AnimationExt::moveTo(
        m_progressContainerView, QPointF(ViewExt::x(m_progressContainerView), y), kProgressSlideSeconds);
}

void SearchListViewController::loadRealTimeData()
{
    // The bar's action has two meanings: a search that really failed is run again, while in other
    // states the list is reloaded to fetch the fresh prices.
    if (m_searchStatue == SearchFailure) {
        setSearchStatue(SearchStart);
        return;
    }
    // The list state must go first. Were SearchFinish set while the list still counted as failed,
    // showProgress would put the retry offer back instead of letting the bar leave.
    setListStatue(ListLoadStart);
    setSearchStatue(SearchFinish);
}

void SearchListViewController::showRTSearchingCompletedDialog()
{
    // Nothing on screen was updated while the first page has failed.
    if (m_listStatue == ListLoadFailure || m_listStatue == ListLoadInvalid)
        return;
    UINavigationController* navigation = navigationController();
    // A filter, quotes or map screen lying on top suppresses the dialog; the progress bar still
    // shows that the search has ended.
    if (!navigation || navigation->topViewController() != this)
        return;
    if (IndicatorView* overlay = indicatorView(); overlay && overlay->isStarting())
        return;
    if (!PromptDialogManager::sharedPromptDialogManager()->isEnableForKey(realTimePrompt(), true))
        return;
    auto* dialog = new CustomAlertView(QStringLiteral("温馨提示"),
        QStringLiteral("实时数据已更新，您也可以点击屏幕下方刷新按钮进行更新。"), this, QStringLiteral("稍后再说"),
        {QStringLiteral("好，马上更新")});
    dialog->setCheckBoxDelegate(this);
    // Remembered so that alertViewClickedButtonAtIndex can tell this dialog from other alerts; the
    // pointer empties when the dialog is destroyed.
    m_completedDialog = dialog;
    dialog->show();
}

void SearchListViewController::checkedChange(CheckboxView*, bool value)
{
    // Ticked means "不再提醒".
    PromptDialogManager::sharedPromptDialogManager()->setState(!value, realTimePrompt());
}

void SearchListViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    if (alertView != m_completedDialog || buttonIndex == alertView->cancelButtonIndex())
        return;
    // Accepting the dialog takes the same two steps, in the same order, as loadRealTimeData after
    // a successful search.
    setListStatue(ListLoadStart);
    setSearchStatue(SearchFinish);
}

// Answers.

void SearchListViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel*)
{
    // The list model, the real-time model and the promotion all report to this one delegate, so
    // the request code decides which machine an answer belongs to.
    switch (requestCode) {
    case MVTSelfDriveModel::kRealTimeSearching:
        if (resultCode == MVTResult::Success) {
            // Runs before the dialog check because searchSuccess may hide the overlay, and an
            // overlay still running would suppress the dialog.
            setSearchStatue(SearchSuccess);
            showRTSearchingCompletedDialog();
        } else {
            setSearchStatue(SearchFailure);
        }
        break;
    case MVTSelfDriveModel::kSelfDriveList:
        if (resultCode == MVTResult::Success) {
            // Stored for the requests that follow, so further pages are asked for in the session
            // this first page opened.
            m_requestParam->setSession(m_selfDriveModel->session());
            // Prepares the request for the next pull. On the last page it is left where it is, and
            // refreshTableHeaderDidTriggerRefresh refuses to load beyond it.
            if (m_selfDriveModel->currentPageNo() < m_selfDriveModel->totalPageCount())
                m_requestParam->nextPage();
            answerFirstPage(ListLoadSuccess);
        } else {
            // A refusal shows the model's own message through listLoadInvalid; other failures show
            // the fixed connection text.
            answerFirstPage(resultCode == MVTResult::Refused ? ListLoadInvalid : ListLoadFailure);
        }
        break;
    case MVTSelfDriveModel::kSelfDriveListPage:
        answerPage(resultCode);
        break;
    case ActivityModel::kRequestCode:
        if (resultCode == MVTResult::Success)
            addActivotyView();
        else if (m_activotyBtn)
            m_activotyBtn->hide();
        break;
    default:
        break;
    }
}

void SearchListViewController::answerFirstPage(int listStatue)
{
    // Must run before the delegate is told, since a successful load or a cleared list rewrites the
    // count label that may be read below. The delegate is called for failed and refused first
    // pages too.
    setListStatue(listStatue);
    SearchListViewControllerDelegate* delegate = m_searchListDelegate.get();
    if (!delegate)
        return;
    // With a successfully loaded filter catalogue the delegate gets the companies text; otherwise
    // it gets the label's text, which is the number of active filter groups.
    const bool catalogue = m_filters && m_filters->success();
    delegate->isSucess(
        catalogue ? m_requestParam->companiesParam() : (m_companyCountLabel ? m_companyCountLabel->text() : QString()));
}

void SearchListViewController::answerPage(int resultCode)
{
    // A page the model could not read left its page number behind the one asked for: it is
    // told and asked again as a failed one.
    if (resultCode == MVTResult::Success && m_selfDriveModel->currentPageNo() < m_requestParam->page())
        resultCode = MVTResult::Failed;
    if (resultCode == MVTResult::Success) {
        // After page 3 of 5 the request moves on for the next pull; after 5 of 5 it stays.
        if (m_selfDriveModel->currentPageNo() < m_selfDriveModel->totalPageCount())
            m_requestParam->nextPage();
        // The model's list replaces the rows rather than being appended to them, so nothing is
        // doubled here.
        m_allSelfDriveCar = m_selfDriveModel->selfDriveList();
        displayCountInformation();
        refreshTableView();
        // Only the map is told. m_listStatue keeps the first page's result, because entering a
        // state here would run the first-page steps, and a failed further page would then clear or
        // lock what is already shown.
        tellMapListStatue(ListLoadSuccess);
    } else if (resultCode == MVTResult::Refused) {
        ViewControllerExt::alertTitle(this, QString(), m_selfDriveModel->message());
        m_restartOnNextPull = true;
        tellMapListStatue(ListLoadInvalid);
    } else {
        // A page that came but could not be read is no fault of the user's network.
        ViewControllerExt::alertTitle(
            this, QString(), m_selfDriveModel->replyUnreadable() ? m_selfDriveModel->message() : kPageFailed);
        tellMapListStatue(ListLoadFailure);
    }
    // Comes last on every outcome, so the footer that refreshTableView left in place is the one
    // released from its loading look.
    setReloading(false);
}

// Counts and messages.

void SearchListViewController::displayCountInformation()
{
    // Counts kinds of filter, not chosen values: three seat options and one active company give 2.
    // The result lies between 0 and 6.
    int groups = 0;
    if (m_requestParam) {
        for (const QString& text : {m_requestParam->seatsParam(), m_requestParam->compartmentParam(),
                 m_requestParam->cardIdsParam(), m_requestParam->gradeParam(), m_requestParam->grearsParam()}) {
            if (!text.isEmpty())
                ++groups;
        }
        // The companies text may be non-empty with every firm switched off, so a plain emptiness
        // test would count it wrongly.
        if (companiesActive(m_requestParam->companiesParam()))
            ++groups;
    }
    if (m_filtersCountView)
        m_filtersCountView->setVisible(groups > 0);
    if (m_selfDriveCountView)
        ViewExt::setX(m_selfDriveCountView, groups > 0 ? kOfferBoxWithFilters : kOfferBoxAlone);
    // Despite its name, this label carries the number of active filter groups.
    if (m_companyCountLabel)
        m_companyCountLabel->setText(QString::number(groups));
    if (m_selfDriveCountLabel) {
        m_selfDriveCountLabel->setText(QString::number(headerQuoteCount()));
        SearchListInterfaceFile::fitCount(m_selfDriveCountLabel);
    }
}

int SearchListViewController::headerQuoteCount() const
{
    // The reply's total counts the pages not loaded yet; one it does not tell (read as 0) or
    // one below the quotes on screen cannot be the truth, and no rows leave nothing to count.
    const int shown = shownQuoteCount();
    if (m_allSelfDriveCar.isEmpty() || !m_selfDriveModel)
        return shown;
    // With 12 quotes on screen, a total of 40 gives 40, while a total of 0 or 9 gives 12.
    return qMax(shown, static_cast<int>(m_selfDriveModel->selfDriveCount()));
}

int SearchListViewController::shownQuoteCount() const
{
    int count = 0;
    // Adds up quotes, not rows: two cars with 3 and 2 quotes make 5.
    for (const auto& car : m_allSelfDriveCar)
        count += car->quotationInfoCount();
    return count;
}

void SearchListViewController::setMessage(const QString& message)
{
    m_message = message;
    if (!m_lblMessage)
        return;
    m_lblMessage->setText(message);
    m_lblMessage->setVisible(!message.isEmpty());
    if (message.isEmpty())
        return;
    // Never printed through the open promotion: the panel closes, its button brings it back.
    if (ResultListParts::isActivityOpen(m_activotyView))
        closeActivityView();
    m_lblMessage->raise();
}

void SearchListViewController::setHint(const QString& hint)
{
    m_hint = hint;
    ViewControllerExt::postAlertWithMessage(this, hint);
}

// Filters and the map.

void SearchListViewController::go2FilterView()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* screen = new FilterViewController;
    QPointer<SearchListViewController> self(this);
    screen->setTarget(this);
    // The action holds a guarded pointer, so running it after this controller is gone does
    // nothing.
    screen->setAction([self](const std::shared_ptr<FiltersModel>& filters) {
        if (self)
            self->doFilteringtWithFiltersModel(filters);
    });
    navigation->pushViewController(screen, true);
}

void SearchListViewController::doFilteringtWithFiltersModel(const std::shared_ptr<FiltersModel>& filters)
{
    if (!filters)
        return;
    m_filters = filters;
    genRequestParam();
    const QString companies = filters->obtainCompanyParametersStr();
    const QString cards = filters->obtainAllCardsParametresStr();
    // A new text that is absent counts as unchanged; the server's session holds only while
    // companies and cards stay as they were.
    const bool companiesChanged = !companies.isNull() && companies != m_requestParam->obtainCompaniesParam();
    const bool cardsChanged = !cards.isNull() && cards != m_requestParam->obtainAllCardIdsParam();
    m_withSession = !companiesChanged && !cardsChanged;
    m_requestParam->setCompaniesParam(companies);
    m_requestParam->setSeatsParam(filters->obtainSeatsParametersStr());
    m_requestParam->setCompartmentParam(filters->obtainCarriageParametersStr());
    m_requestParam->setCardIdsParam(cards);
    m_requestParam->setGradeParam(filters->obtainGradeParametersStr());
    m_requestParam->setGrearsParam(filters->obtainTransMissionParametersStr());
    // Both machines start over, since prices found for the earlier filters do not answer the new
    // request.
    setListStatue(ListLoadStart);
    setSearchStatue(SearchStart);
}

UIViewController* SearchListViewController::makeMapModelController()
{
    return new SearchListMapModelController;
}

void SearchListViewController::changeMapModel()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The map is created on the first tap and reused while it lives. The QPointer does not keep it
    // alive; once it has been destroyed, the next tap builds and wires a new one.
    if (!m_mapModelController) {
        UIViewController* screen = makeMapModelController();
        m_mapModelController = screen;
        if (auto* map = dynamic_cast<SearchListMapModelInterface*>(screen)) {
            QPointer<SearchListViewController> self(this);
            map->setSelfDriveModel(m_selfDriveModel);
            map->setRequestParam(m_requestParam);
            map->setInTimeSelfDriveModel(m_inTimeSelfDriveModel);
            // The map gets the states as they stand now; later changes reach it through
            // setListStatue, setSearchStatue and answerPage.
            map->setListStatue(m_listStatue);
            map->setSearchStatue(m_searchStatue);
            map->setTarget(this);
            // Goes through the same path as a pull on the table, so the last-page check and the
            // restart after a refused page apply to the map as well.
            map->setLoadMoreDataSelector([self] {
                if (self)
                    self->refreshTableHeaderDidTriggerRefresh(nullptr);
            });
            map->setLoadDataSelector([self] {
                if (self)
                    self->loadRealTimeData();
            });
            map->setHoldSelector([self](UIViewController* controller) {
                if (self)
                    self->setMapModelController(controller);
            });
        }
    }
    navigation->pushViewController(m_mapModelController, true);
}

// The promotion.

void SearchListViewController::loadActivity()
{
    if (m_activotyModel)
        m_activotyModel->clearDelegateAndCancel();
    m_activotyModel = new ActivityModel(kActivityOwnerCode, this, this);
    // The dates are taken from the labels as "date time" text and are empty if those outlets are
    // not set.
    m_activotyModel->selflLoadRci(m_rentCity.regionId(), m_returnCity.regionId(),
        m_rentDatetimeLabel ? m_rentDatetimeLabel->text() : QString(),
        m_returnDatetimeLabel ? m_returnDatetimeLabel->text() : QString());
}

void SearchListViewController::addActivotyView()
{
    if (!m_activotyModel)
        return;
    ResultListParts::presentActivity(*m_activotyModel,
        {m_activotyBtn, m_activotyView, m_titleLab, m_contentLab, m_closeViewBtn}, m_urlWebView, this);
    // A failure said already stays readable: the promotion waits behind its button.
    if (!m_message.isEmpty())
        closeActivityView();
}

void SearchListViewController::showActivityView()
{
    ResultListParts::showActivity(m_activotyView, m_activotyBtn);
}

void SearchListViewController::closeActivityView()
{
    ResultListParts::closeActivity(m_activotyView, m_activotyBtn);
}

// Rows.

int SearchListViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_allSelfDriveCar.size());
}

UITableViewCell* SearchListViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell
        = static_cast<SearchListCell*>(tableView->dequeueReusableCellWithIdentifier(SearchListCell::identifier()));
    if (!cell) {
        // Loading with this controller as owner is expected to fill m_searchListCell through its
        // outlet, from where the new cell is picked up. If that yields nothing the cell stays
        // null, and the check below skips filling it.
        NibRegistry::loadNibNamed(SearchListCell::identifier(), this);
        cell = m_searchListCell;
    }
    if (cell && indexPath.row >= 0 && indexPath.row < m_allSelfDriveCar.size()) {
        const auto& car = m_allSelfDriveCar.at(indexPath.row);
        // One row stands for one car: it shows the car's priority quote together with the number
        // of its quotes.
        cell->setCellModel(car->priorityQuotationInfo(), car->quotationInfoCount());
    }
    return cell;
}

double SearchListViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

double SearchListViewController::tableViewHeightForFooterInSection(UITableView*, int)
{
    return 1;
}

QWidget* SearchListViewController::tableViewViewForFooterInSection(UITableView*, int)
{
    return new QWidget;
}

void SearchListViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    if (indexPath.row >= 0 && indexPath.row < m_allSelfDriveCar.size() && navigationController()) {
        auto* quotes = new PriceViewController;
        quotes->setSelfDriveInfo(m_allSelfDriveCar.at(indexPath.row));
        quotes->setRequestParam(m_requestParam);
        navigationController()->pushViewController(quotes, true);
    }
    // Runs even when no screen was pushed, so the tapped row does not stay highlighted.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
