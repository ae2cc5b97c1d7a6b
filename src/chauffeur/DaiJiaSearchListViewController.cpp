/*
 * Runs the result page of one chauffeur search: the form's fields become one request, which goes
 * to a list model and a real-time model, and the answers become rows, counts, a message and the
 * look of the bottom bar. Answers arrive in respondFromRequestCode, which drops those of a
 * replaced model and passes the others to the display methods. The flags for searching, failed and
 * done decide the bar's look, so they are changed before displayProgressView is called. The
 * request has to exist before a model loads with it, and viewDidLoad keeps that order.
 */
#include "chauffeur/DaiJiaSearchListViewController.h"

#include "chauffeur/DaiJiaSearchListInterfaceFile.h"
#include "chauffeur/DaijiaFilterViewController.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/models/DaijiaFiltersModel.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/models/MVTVadEdoModel.h"
#include "chauffeur/views/DaijiaConditionsHeader.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "core/model/MVTResult.h"
#include "core/promotion/models/ActivityModel.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/ResultListParts.h"
#include "selfdrive_search/SearchProgressLook.h"

namespace
{
// The promotion's own code; a transfer failure comes back under it, which the screen does
// not answer, so the panel and its button stay as they are.
constexpr int kActivityOwnerCode = 0;
// Of the bar, first in sight until the search says where it goes.
constexpr qreal kBarPeek = 32;
} // namespace

const QString DaiJiaSearchListViewController::kNoSearchText = QStringLiteral("已应用保存的筛选，点击实时搜索");

DaiJiaSearchListViewController::DaiJiaSearchListViewController(QObject* parent)
    : UIViewController(parent)
{
    // Registered this early so that both names are known before the page or a row is loaded from
    // them.
    DaiJiaSearchListInterfaceFile::registerNib();
    DaijiaSearchListCell::registerNib();
    ViewControllerExt::setTitle(this, QStringLiteral("车型列表"));
    m_allDaijiaDriveCar.reserve(10);
}

DaiJiaSearchListViewController::~DaiJiaSearchListViewController()
{
    // No late answer may reach a screen that is gone.
    for (MVTModel* model : std::initializer_list<MVTModel*>{
             m_inTimeSelfDriveModel.data(), m_daijiaDriveModel.data(), m_activotyModel.data()}) {
        // A pointer is null here if its model was never made, as when the view never loaded, or is
        // already deleted.
        if (model)
            model->clearDelegateAndCancel();
    }
}

IndicatorView* DaiJiaSearchListViewController::indicatorView() const
{
    // Null until showIndicator has made the overlay, so callers have to test the result.
    return ViewControllerExt::existingIndicatorView(this);
}

void DaiJiaSearchListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // On a page 416 high the bar starts at 416 - 32 = 384.
    if (m_progressContainerView)
        ViewExt::setFrame(m_progressContainerView, QRectF(0, pageHeight() - kBarPeek, 320, kProgressHeight));
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("筛选"), [this] { selectShai(); });
    initProgressAnimation();
    if (m_tableView) {
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setRowHeight(kRowHeight);
    }
    displaySearchConditions();
    displayTableEmptyMessage(m_message);
    displaydaijiaDriveInfo();
    // Made once: if the view is loaded again, the request keeps its filters, session and page.
    if (!m_requestParam) {
        m_requestParam = std::make_shared<DaijiaRequestParam>();
        fillRequestParam();
        m_requestParam->firstPage();
    }
    // Has to be read before the model is made below, since the missing model is the test. On a
    // later load the calls above show the data already held, and neither search is sent again.
    const bool firstLoad = !m_inTimeSelfDriveModel;
    if (firstLoad)
        m_inTimeSelfDriveModel = new MVTVadEdoModel(this, this);
    if (!m_daijiaDriveModel)
        m_daijiaDriveModel = new MVTVadEdoModel(this, this);
    if (firstLoad) {
        if (ResultListParts::savesFilters())
            readLocalFiltersModel();
        // Kept filters take the same path as an answer from the filter screen: the list loads with
        // them and no real-time search starts. Without them the list and the real-time search are
        // sent together.
        if (m_model) {
            doFilteringptWithFiltersModel(m_model);
        } else {
            showIndicator();
            // Type "8" gets no real-time search here, and viewWillAppear hides its bar.
            if (daijiaTyId != QLatin1String("8"))
                realTimeSearchingBegin();
            m_daijiaDriveModel->loadDaiJiaList(*m_requestParam);
        }
    }
    // Stands outside the first-load branch, so the promotion is asked for at each load of the view
    // and its answer can fill the new button and panel.
    activity();
}

void DaiJiaSearchListViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (!m_progressContainerView)
        return;
    if (daijiaTyId == QLatin1String("8")) {
        m_progressContainerView->hide();
        return;
    }
    m_progressContainerView->show();
    // This also settles where the bar stands: it goes through hideProgressView, which ends the
    // starting position.
    displayProgressView();
}

void DaiJiaSearchListViewController::viewDidLayoutSubviews()
{
    UIViewController::viewDidLayoutSubviews();
    ResultListParts::fitPage(viewIfLoaded(), m_tableView, indicatorView());
    // At once, ending a slide still aimed at the page's earlier height.
    if (m_progressContainerView) {
        // Before hideProgressView has run once the bar keeps its small peek; afterwards it follows
        // m_hiddenProgress. If the page grows from 416 to 504, a bar in sight moves from 351 to
        // 439 and a hidden one from 416 to 504.
        const qreal y = m_barPlaced ? barY(m_hiddenProgress) : pageHeight() - kBarPeek;
        AnimationExt::moveTo(m_progressContainerView, QPointF(ViewExt::x(m_progressContainerView), y), 0);
    }
}

qreal DaiJiaSearchListViewController::pageHeight() const
{
    // Asks for the view only if it is loaded, so reading the height does not itself load the page;
    // without a page the height is 0.
    QWidget* page = viewIfLoaded();
    return page ? page->height() : 0;
}

qreal DaiJiaSearchListViewController::barY(bool hidden) const
{
    return hidden ? pageHeight() : pageHeight() - kProgressHeight;
}

// Copies the form's fields when viewDidLoad makes the request; changing the public fields later
// does not reach it. The type codes are the same four that activity() tests, and any other code
// gets only the common fields.
void DaiJiaSearchListViewController::fillRequestParam()
{
    DaijiaRequestParam& param = *m_requestParam;
    param.setDaijiaTyId(daijiaTyId);
    param.setHour(hour);
    param.setMinute(minute);
    // The request gets its own copy of the date, or null when the form set none.
    param.setSelectedDate(selectedDate ? std::make_shared<HolidayDate>(*selectedDate) : nullptr);
    param.setDaijiaDate(daijiaDate);
    if (daijiaTyId == QLatin1String("4")) {
        param.setDaijiaCityPointId(daijiaCityPointId);
        param.setDaijiaCityId(daijiaCityId);
        param.setDaijiaDay(daijiaDay);
    } else if (daijiaTyId == QLatin1String("8")) {
        param.setDaijiaCityId(daijiaCityId);
        param.setDaijiaColorId(daijiaColorId);
    } else if (daijiaTyId == QLatin1String("6")) {
        // Types "6" and "7" mirror each other: "6" pairs an air id on the rent side with a point
        // id on the return side, and "7" the reverse.
        param.setIsRentCityId(isRentCityId);
        param.setIsRentCityAirId(isRentCityAirId);
        param.setIsRetunCityId(isRetunCityId);
        param.setIsRetunCityPointId(isRetunCityPointId);
    } else if (daijiaTyId == QLatin1String("7")) {
        param.setIsRentCityId(isRentCityId);
        param.setIsRentCityPointId(isRentCityPointId);
        param.setIsRetunCityId(isRetunCityId);
        param.setIsRetunCityAirId(isRetunCityAirId);
    }
}

// Filters.

void DaiJiaSearchListViewController::selectShai()
{
    if (UINavigationController* navigation = navigationController()) {
        auto* screen = new DaijiaFilterViewController;
        // The filter screen keeps the callback, so it may answer after this screen is deleted; the
        // guarded pointer is null then and the answer is dropped.
        QPointer<DaiJiaSearchListViewController> self(this);
        screen->setTarget(this);
        screen->setIsDaiJia(daijiaTyId);
        // The brands come from the current list model; without one the filter screen gets an empty
        // map.
        screen->setBrandsDic(m_daijiaDriveModel ? m_daijiaDriveModel->brandsDic() : QMap<QString, QString>());
        screen->setIsFiltersBrand(isFiltersBrand);
        screen->setSelector([self](const std::shared_ptr<DaijiaFiltersModel>& filters) {
            if (self)
                self->doFilteringptWithFiltersModel(filters);
        });
        navigation->pushViewController(screen, true);
    }
    // Set after the filter screen has been given the old value, so the first one opened sees what
    // the form chose and later ones see true.
    isFiltersBrand = true;
    if (m_target && m_isShai)
        m_isShai();
}

void DaiJiaSearchListViewController::readLocalFiltersModel()
{
    // Type and brand flag are set before the load. m_model changes only when the load succeeds,
    // and viewDidLoad tests it to choose how to start.
    auto kept = std::make_shared<DaijiaFiltersModel>();
    kept->setIsDaiJia(daijiaTyId);
    kept->setIsFiltersBrand(isFiltersBrand);
    if (kept->loadDataFormArchiver())
        m_model = kept;
}

void DaiJiaSearchListViewController::doFilteringptWithFiltersModel(const std::shared_ptr<DaijiaFiltersModel>& filters)
{
    if (!filters || !m_requestParam)
        return;
    m_model = filters;
    // All six strings are written each time, so a filter the user has taken back does not stay in
    // the request from the earlier set.
    m_requestParam->setSeatsParam(filters->obtainSeatsParametersStr());
    m_requestParam->setCompartmentParam(filters->obtainCarriageParametersStr());
    m_requestParam->setGradeParam(filters->obtainGradeParametersStr());
    m_requestParam->setGrearsParam(filters->obtainTransMissionParametersStr());
    m_requestParam->setBrandsParam(filters->obtainBrandsParametersStr());
    m_requestParam->setPricesParam(filters->obtainPricesParametersStr());
    // A running real-time search was asked with the old filters, so its model is cut off and
    // replaced. Even if an answer still carried the old model, respondFromRequestCode would not
    // match it with the new one.
    if (m_inTimeSelfDriveModel) {
        m_inTimeSelfDriveModel->clearDelegateAndCancel();
        m_inTimeSelfDriveModel->deleteLater();
    }
    m_inTimeSelfDriveModel = new MVTVadEdoModel(this, this);
    // The dropped search never answers: the bar offers a new one instead of spinning for good.
    if (m_rtSearching) {
        m_rtSearching = false;
        m_rtSearchingFailed = true;
        displayProgressView();
    }
    loadFirstPage();
}

// The real-time search and its bar.

void DaiJiaSearchListViewController::initProgressAnimation()
{
    // The image view makes the spin ("transform.rotation", 0 to 6283 over 1200 s) when it is
    // added under SearchProgressLook's key; nothing is kept here.
}

void DaiJiaSearchListViewController::realTimeSearchingBegin()
{
    // The flags are set before the request is sent, so that they cannot overwrite the outcome if
    // an answer comes during the call.
    m_rtSearching = true;
    m_rtSearchingFailed = false;
    m_rtSearchingDone = false;
    m_hiddenProgress = false;
    if (m_inTimeSelfDriveModel && m_requestParam)
        m_inTimeSelfDriveModel->doRealTimeSearching(*m_requestParam);
    displayProgressView();
}

void DaiJiaSearchListViewController::realTimeSearchingSuccess()
{
    // The rows stay as they are: the list is reloaded only by realTimeSearchingDone, reached from
    // the dialog's second button or from the bar.
    m_rtSearchingSucceeded = true;
    m_rtSearching = false;
    m_rtSearchingFailed = false;
    displayProgressView();
    showRTSearchingCompletedDialog();
}

void DaiJiaSearchListViewController::realTimeSearchingFailure()
{
    m_rtSearching = false;
    // Besides the look, this flag makes the next tap on the bar search again, see
    // loadRealTimeData.
    m_rtSearchingFailed = true;
    displayProgressView();
}

void DaiJiaSearchListViewController::realTimeSearchingDone()
{
    // Has to be set before displayProgressView, which hands it on to hideProgressView; otherwise
    // the bar would stay in sight while the list reloads.
    m_hiddenProgress = true;
    m_rtSearchingDone = true;
    displayProgressView();
    loadFirstPage();
}

void DaiJiaSearchListViewController::replaceListModel()
{
    if (m_daijiaDriveModel) {
        // Cut off before it is dropped, so that an answer to the earlier parameters cannot fill
        // the new list. deleteLater puts the deletion off until the event loop runs.
        m_daijiaDriveModel->clearDelegateAndCancel();
        m_daijiaDriveModel->deleteLater();
    }
    m_daijiaDriveModel = new MVTVadEdoModel(this, this);
    // A page still loading went with the old model.
    m_reloading = false;
}

// Needs m_requestParam: the filter path checks it, and the real-time path relies on viewDidLoad
// having made it. The counts and the message are not touched here; they change when the answer
// comes.
void DaiJiaSearchListViewController::loadFirstPage()
{
    replaceListModel();
    // The rows are emptied and the table told at once, so that it does not go on with a row count
    // the list no longer has.
    m_allDaijiaDriveCar.clear();
    if (m_tableView)
        m_tableView->reloadData();
    showIndicator();
    m_requestParam->firstPage();
    m_daijiaDriveModel->loadDaiJiaList(*m_requestParam);
}

void DaiJiaSearchListViewController::displayProgressView()
{
    // The order of the tests is the precedence: searching, then failed, then done. With all three
    // false the look is "finished", which holds both after a successful search and when none was
    // ever started; the text below tells these two apart.
    int look = SearchProgressLook::kFinished;
    if (m_rtSearching)
        look = SearchProgressLook::kSearching;
    else if (m_rtSearchingFailed)
        look = SearchProgressLook::kFailed;
    else if (m_rtSearchingDone)
        look = SearchProgressLook::kApplied;
    SearchProgressLook::apply(look, m_progressImgV, m_progressTipLabel, {m_progressRefreshBtn, m_progressIndicateBtn});
    // Kept filters load the list without a real-time search: nothing real-time was updated.
    if (look == SearchProgressLook::kFinished && !m_rtSearchingSucceeded && m_progressTipLabel)
        m_progressTipLabel->setText(kNoSearchText);
    // Passes the current state back in, so the bar slides to its present place and is raised above
    // the other views along with each change of look.
    hideProgressView(m_hiddenProgress);
}

void DaiJiaSearchListViewController::hideProgressView(bool hidden)
{
    if (m_progressContainerView) {
        m_progressContainerView->raise();
        AnimationExt::moveTo(
            m_progressContainerView, QPointF(ViewExt::x(m_progressContainerView), barY(hidden)), kProgressSlideSeconds);
    }
    // From here on viewDidLayoutSubviews places the bar by barY. It is set even without a bar
    // view, as is the hidden state.
    m_barPlaced = true;
    m_hiddenProgress = hidden;
}

// After kept filters both flags are false, so a tap starts a search. After a success failed is
// false and succeeded is true, so it reloads the list. After a failure the first test sends it
// back to searching.
void DaiJiaSearchListViewController::loadRealTimeData()
{
    // Without a search that answered there are no fresher prices to switch to: search.
    if (m_rtSearchingFailed || !m_rtSearchingSucceeded)
        realTimeSearchingBegin();
    else
        realTimeSearchingDone();
}

void DaiJiaSearchListViewController::startRealTimeSearchingAnimation()
{
    if (m_rtSearching)
        SearchProgressLook::startSpinning(m_progressImgV);
}

void DaiJiaSearchListViewController::back2PreView()
{
    // Deleting a null pointer does nothing, and the guarded pointer clears itself, so later tests
    // simply find no footer.
    delete m_refreshHeaderView.data();
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

bool DaiJiaSearchListViewController::isCurControllerInFront() const
{
    UINavigationController* navigation = navigationController();
    // False without a navigation controller, and also while the filter or quotes screen is on top,
    // since neither casts to this class.
    return navigation && qobject_cast<DaiJiaSearchListViewController*>(navigation->topViewController());
}

void DaiJiaSearchListViewController::showRTSearchingCompletedDialog()
{
    // The prompt is left out while another screen covers this one or when the user has turned it
    // off. The new data is not lost by that: the bar still offers the reload.
    if (!isCurControllerInFront()
        || !PromptDialogManager::sharedPromptDialogManager()->isEnableForKey(realTimePrompt(), true))
        return;
    auto* dialog
        = new CustomAlertView(QString(), QStringLiteral("实时数据已更新，您也可以点击屏幕下方刷新按钮进行更新。"), this,
            QStringLiteral("稍后再说"), {QStringLiteral("好，马上更新")});
    dialog->setCheckBoxDelegate(this);
    // Remembered so that alertViewClickedButtonAtIndex can tell this dialog from any other.
    m_completedDialog = dialog;
    dialog->show();
}

// The value is turned round because the stored state says whether the prompt may appear: a ticked
// box (true) stores false, and showRTSearchingCompletedDialog then stops early.
void DaiJiaSearchListViewController::checkedChange(CheckboxView*, bool value)
{
    // Ticked means "不再提醒".
    PromptDialogManager::sharedPromptDialogManager()->setState(!value, realTimePrompt());
}

void DaiJiaSearchListViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // Index 1 is the button that updates at once; index 0, the cancel button, leaves the list and
    // the bar as they are.
    if (alertView == m_completedDialog && buttonIndex == 1)
        realTimeSearchingDone();
}

// The overlay.

void DaiJiaSearchListViewController::showIndicator()
{
    // The overlay is made at the first need and used again for later loads.
    if (!indicatorView()) {
        auto* overlay = new IndicatorView(QStringLiteral("正在加载，请稍候..."));
        overlay->setBgColor(QColor(0, 0, 0, qRound(0.7 * 255)));
        ViewControllerExt::setIndicatorView(this, overlay);
    }
    ViewControllerExt::showIndicator(this);
}

void DaiJiaSearchListViewController::hideIndicator()
{
    if (indicatorView())
        ViewControllerExt::hideIndicator(this);
}

// Answers.

void DaiJiaSearchListViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    switch (requestCode) {
    case MVTVadEdoModel::kRealTimeSearching:
        // An answer from a model that has been replaced is dropped before it can change a flag.
        // One that carries no model is taken as belonging to the current one.
        if (data && data != static_cast<MVTModel*>(m_inTimeSelfDriveModel.data()))
            return;
        if (resultCode == MVTResult::Success)
            realTimeSearchingSuccess();
        else
            realTimeSearchingFailure();
        break;
    case MVTVadEdoModel::kDaiJiaList: {
        // Returning before hideIndicator matters: the overlay now belongs to the newer load, and a
        // stale answer must not take it away.
        if (data && data != static_cast<MVTModel*>(m_daijiaDriveModel.data()))
            return;
        hideIndicator();
        QString text;
        if (resultCode == MVTResult::Success) {
            // The model's list replaces the rows instead of being added to them, so after further
            // pages the table shows exactly what the model holds.
            m_allDaijiaDriveCar = m_daijiaDriveModel->daijiaDriveList();
            // Kept in the request, so the session is there for the next page and for the quotes
            // screen.
            m_requestParam->setSession(m_daijiaDriveModel->session());
        } else {
            // A refusal shows the model's own message; any other failure shows the fixed text
            // about the network. After a success the text stays empty, which hides the message
            // line.
            text = resultCode == MVTResult::Refused ? m_daijiaDriveModel->message() : listFailedText();
            // The page that did not come is asked again by the next pull, not skipped.
            if (m_reloading && m_requestParam->page() > 1)
                m_requestParam->setPage(m_requestParam->page() - 1);
        }
        displayTableEmptyMessage(text);
        // Has to follow the step back above, because it clears m_reloading, which that step reads.
        // If page 3 failed, the request stands at 2 again, the footer stays, and the next pull
        // asks for 3.
        displaydaijiaDriveInfo();
        break;
    }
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

// The header, counts and message.

QString DaiJiaSearchListViewController::placeText() const
{
    // A rent city given by the form takes precedence over the plain city.
    return DaijiaConditionsHeader::placeText(
        daiJiaRentCity.isEmpty() ? daiJiaCity : daiJiaRentCity, daiJiaCityPointName);
}

void DaiJiaSearchListViewController::displaySearchConditions()
{
    if (m_pointLabel)
        m_pointLabel->show();
    // Both brace lists are filled by position, so their order has to match the types that
    // DaijiaConditionsHeader declares.
    DaijiaConditionsHeader::display({m_cityBtnIcon, m_cityLabel, m_pointBtnIcon, m_pointLabel, m_dateTimeLabel},
        {daijiaTyId, placeText(), QStringLiteral("%1天").arg(daijiaDay), daiJiaCity, daiJiaColorName, daiJiaCityAir,
            daijiaDate});
}

void DaiJiaSearchListViewController::displayTableEmptyMessage(const QString& message)
{
    // Kept even without a label, so that viewDidLoad can show the message again once the view is
    // there.
    m_message = message;
    if (!m_lblMessage)
        return;
    m_lblMessage->setText(message);
    m_lblMessage->setVisible(!message.isEmpty());
    if (!message.isEmpty())
        m_lblMessage->raise();
}

void DaiJiaSearchListViewController::displaydaijiaDriveInfo()
{
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    // Ends the pull after failures as well as successes; otherwise m_reloading would block further
    // pulls.
    doneLoadingTableViewData();
    const MVTVadEdoModel* list = m_daijiaDriveModel;
    if (m_companyCountLabel)
        m_companyCountLabel->setText(QString::number(list ? list->reqCompanyCount() : 0));
    if (m_daijiaDriveCountLabel)
        m_daijiaDriveCountLabel->setText(QString::number(list ? list->daijiaCount() : 0));
    // The footer is there only while more pages remain: at page 1 of 3 it is placed, at page 3 of
    // 3 it is deleted. With no model yet, or a total of 0, there is none either.
    if (!list || !m_requestParam || m_requestParam->page() >= list->totalPageCount()) {
        delete m_refreshHeaderView.data();
        return;
    }
    ResultListParts::placeFooter(m_refreshHeaderView, m_tableView, this);
}

void DaiJiaSearchListViewController::doneLoadingTableViewData()
{
    // Cleared before the footer is told, so that a footer asking
    // refreshTableHeaderDataSourceIsLoading in return gets false.
    m_reloading = false;
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDataSourceDidFinishedLoading(m_tableView);
}

// Further pages.

bool DaiJiaSearchListViewController::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView*)
{
    // Returns false when nothing was started: no model, a page still on its way, or the last page
    // already here.
    if (!m_daijiaDriveModel || m_reloading
        || m_daijiaDriveModel->currentPageNo() >= m_daijiaDriveModel->totalPageCount())
        return false;
    m_requestParam->nextPage();
    // Further pages go to the same model, unlike loadFirstPage, which replaces it, and the overlay
    // is not shown for them.
    m_daijiaDriveModel->loadDaiJiaList(*m_requestParam);
    // Turns down a second pull until the answer arrives and doneLoadingTableViewData clears the
    // flag.
    reloadTableViewDataSource();
    return true;
}

bool DaiJiaSearchListViewController::refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView*)
{
    return m_reloading;
}

// This callback and the next pass the table's scrolling on to the footer, which is how a pull past
// the end can lead to refreshTableHeaderDidTriggerRefresh.
void DaiJiaSearchListViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDidScroll(scrollView);
}

void DaiJiaSearchListViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool)
{
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDidEndDragging(scrollView);
}

// The promotion.

void DaiJiaSearchListViewController::activity()
{
    // viewDidLoad may run again, so an earlier request is cut off before its model is replaced.
    if (m_activotyModel)
        m_activotyModel->clearDelegateAndCancel();
    m_activotyModel = new ActivityModel(kActivityOwnerCode, this, this);
    // Each service type has its own request with its own ids. For any other type the model is made
    // but nothing is asked.
    if (daijiaTyId == QLatin1String("4"))
        m_activotyModel->dailyLoadRci(daijiaCityId, daijiaCityPointId, daijiaDate, daijiaDay);
    else if (daijiaTyId == QLatin1String("8"))
        m_activotyModel->weddingLoadGid(daijiaCityId, daijiaDate, daijiaColorId);
    else if (daijiaTyId == QLatin1String("6"))
        m_activotyModel->PickupLoadGid(isRentCityId, isRentCityAirId, daijiaDate, isRetunCityId, isRetunCityPointId);
    else if (daijiaTyId == QLatin1String("7"))
        m_activotyModel->PickDownLoadGid(isRentCityId, isRentCityPointId, daijiaDate, isRetunCityId, isRetunCityAirId);
}

void DaiJiaSearchListViewController::addActivotyView()
{
    if (!m_activotyModel)
        return;
    ResultListParts::presentActivity(*m_activotyModel,
        {m_activotyBtn, m_activotyView, m_titleLab, m_contentLab, m_closeViewBtn}, m_urlWebView, this);
}

qreal DaiJiaSearchListViewController::calculationHeigt() const
{
    return ResultListParts::activityTextHeight(m_activotyModel ? m_activotyModel->actContent() : QString());
}

void DaiJiaSearchListViewController::showActivityView()
{
    ResultListParts::showActivity(m_activotyView, m_activotyBtn);
}

void DaiJiaSearchListViewController::closeActivityView()
{
    ResultListParts::closeActivity(m_activotyView, m_activotyBtn);
}

// Rows.

int DaiJiaSearchListViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    // The table reads its rows from this list, so each change of it has to be followed by
    // reloadData, as loadFirstPage and displaydaijiaDriveInfo do.
    return static_cast<int>(m_allDaijiaDriveCar.size());
}

UITableViewCell* DaiJiaSearchListViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    DaijiaSearchListCell* cell = DaijiaSearchListCell::dequeueOrLoad(tableView, this, m_searchListCell);
    // QList's at() must not be given an index outside the list, so such a row gets its cell back
    // without new data.
    if (cell && indexPath.row >= 0 && indexPath.row < m_allDaijiaDriveCar.size())
        cell->setDaiJiaCellModel(m_allDaijiaDriveCar.at(indexPath.row)->daijiapriorityQuotationInfo());
    return cell;
}

double DaiJiaSearchListViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

void DaiJiaSearchListViewController::tableViewDidSelectRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    if (indexPath.row >= 0 && indexPath.row < m_allDaijiaDriveCar.size() && navigationController()) {
        auto* quotes = new DaijiaPriceViewController;
        quotes->setDaijiaDriveInfo(m_allDaijiaDriveCar.at(indexPath.row));
        // The quotes screen is handed the pointer to this screen's request, including its filters
        // and session, not a copy made here.
        quotes->setRequestParam(m_requestParam);
        quotes->setDaijiaCarMessage(m_daijiaDriveModel ? m_daijiaDriveModel->daijiaCarMessage() : nullptr);
        navigationController()->pushViewController(quotes, true);
    }
    // Done whether or not a screen was opened, so that the row does not stay highlighted.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
