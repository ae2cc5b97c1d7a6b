/*
 * Shows two order lists in one table, a tab for each, and settles which to display once both have
 * answered. viewDidAppear calls loadData, which starts both lists and sets m_loading to 2;
 * respondFromRequestCode stores each result code and, when the count reaches 0, walks a fixed
 * ladder: failed transfer, unreadable domestic list, refusal, rows, look-up. setCurrentOrderList
 * is the one place that changes the table's rows, the tab colours and the empty text, so the tabs,
 * the ladder and a row tap all go through it. Alerts are told apart by tag and lead back to
 * loadData or on to signIn.
 */
#include "orders/MyOrdersController.h"

#include "account/LoginViewController.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestFailure.h"
#include "core/ui/AppPalette.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ReflashButton.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/OrderQueryController.h"
#include "orders/OrderRowOpener.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

namespace
{
// The tags let alertViewClickedButtonAtIndex tell the two alerts apart; the button that acts is
// expected at index 1 in both, so the index alone would not do.
constexpr int kRetryAlertTag = 1;
constexpr int kSignInAlertTag = 2;
constexpr int kMyOrdersControllerRetryButton = 1;
constexpr int kMyOrdersControllerSignInButton = 1;
constexpr qreal kTabHeight = 40;
constexpr qreal kQueryBarHeight = 50;
const QColor kSelectedTab(241, 241, 241);
const QColor kSelectedTitle(85, 85, 85);
const QColor kOtherTab(228, 228, 228);
const QColor kOtherTitle(170, 170, 170);
const QString kDomesticFailedText = QStringLiteral("国内订单加载失败");
} // namespace

MyOrdersController::MyOrdersController(QObject* parent)
    : BaseViewController(QString::fromLatin1(kNibName), parent)
    , m_daijiaOrderList(std::make_unique<DaijiaOrderList>())
    , m_orderWList(std::make_unique<OrderWList>())
{
    // The first screen made registers the builder; later ones find the nib present and skip this.
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &MyOrdersController::buildFile);
    m_daijiaOrderList->setRequestCode(kDomestic);
    m_daijiaOrderList->setDelegate(this);
    // Before its first answer a list counts as failed, so one that has not been heard from cannot
    // pass for an empty one.
    m_daijiaOrderList->setResultCode(MVTResult::Failed);
    m_orderWList->setRequestCode(kInternational);
    m_orderWList->setDelegate(this);
    m_orderWList->setResultCode(MVTResult::Failed);
    m_table.setTapped([this](const OrderRow& row, const IndexPath& indexPath) { rowTapped(row, indexPath); });
}

MyOrdersController::~MyOrdersController()
{
    // The lists let go of this screen first, so that an answer still on its way cannot reach a
    // delegate that is being destroyed.
    m_daijiaOrderList->clearDelegateAndCancel();
    m_orderWList->clearDelegateAndCancel();
    // Taken off the screen, the empty text belongs to nobody else.
    if (m_emptyLabel && !m_emptyLabel->parentWidget())
        delete m_emptyLabel;
}

// Two tabs along the top, the table under them and the look-up along the bottom.
QList<QObject*> MyOrdersController::buildFile(QObject* owner)
{
    // Null when the owner is of another class: the tabs then get no action and no outlet is
    // filled.
    auto* screen = qobject_cast<MyOrdersController*>(owner);
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    // Each tab takes half of the 320 width and passes itself to the action, so that
    // orderListToggle can tell which one was tapped.
    const auto tab = [&](qreal x, const QString& title, std::function<void(UIButton*)> action) {
        auto* button = new UIButton(page);
        ViewExt::setFrame(button, QRectF(x, 0, 160, kTabHeight));
        button->setTitle(title, UIControlStateNormal);
        button->setFont(UIFont::boldSystemFontOfSize(15));
        if (screen)
            button->addTarget(
                screen, [action, button](UIControl*) { action(button); }, UIControl::TouchUpInside);
        return button;
    };
    const auto toggle = [screen](UIButton* sender) { screen->orderListToggle(sender); };
    UIButton* domestic = tab(0, QStringLiteral("国内订单"), toggle);
    UIButton* international = tab(160, QStringLiteral("国际订单"), toggle);
    // The table gets no frame here; viewDidLayoutSubviews gives it one.
    auto* table = new UITableView(UITableView::StylePlain, page);
    auto* bar = new QWidget(page);
    ViewExt::setFrame(bar, QRectF(0, 416 - kQueryBarHeight, 320, kQueryBarHeight));
    InterfaceParts::line(bar, QRectF(0, 0, 320, 1), AppPalette::lineGrey());
    UIButton* query = InterfaceParts::barButton(
        bar, QRectF(10, 6, 300, 38), QStringLiteral("订单查询"), screen, [screen] { screen->onClick(); }, false);
    if (screen) {
        screen->m_domesticBtn = domestic;
        screen->m_internationalBtn = international;
        screen->m_tableView = table;
        screen->m_queryControl = query;
    }
    return {page};
}

void MyOrdersController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("我的订单"));
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::navRightButton(this, new ReflashButton, [this] { loadData(); });
    if (m_tableView) {
        m_tableView->setBackgroundColor(AppPalette::pageGrey());
        m_tableView->setSeparatorStyle(UITableView::SeparatorStyleNone);
        // m_table is both data source and delegate, so new rows must be in it before the view is
        // told to reload.
        m_tableView->setDataSource(&m_table);
        m_tableView->setDelegate(&m_table);
    }
    m_hasBeenQuery = false;
}

void MyOrdersController::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    // The tall screen lengthens the table; the look-up stays along the bottom.
    const qreal height = ViewExt::height(view());
    // The table takes what the tabs and the bar leave: at a height of 416 it is 416 - 40 - 50 =
    // 326 high and ends at 366, where the bar begins.
    if (m_tableView)
        ViewExt::setFrame(m_tableView, QRectF(0, kTabHeight, 320, height - kTabHeight - kQueryBarHeight));
    // The bar that holds the button is moved, not the button, which keeps its place inside it.
    if (m_queryControl)
        ViewExt::setY(m_queryControl->parentWidget(), height - kQueryBarHeight);
    if (m_emptyLabel && m_tableView)
        ViewExt::setCenter(m_emptyLabel, ViewExt::center(m_tableView));
}

void MyOrdersController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // This also runs on coming back from the look-up or the sign-in, so the lists are asked for
    // again after either.
    loadData();
}

void MyOrdersController::loadData()
{
    // A list answers once per load: an awaited load is dropped quietly and counted anew, so
    // the overlay never waits for answers that will not come.
    if (m_loading > 0) {
        m_daijiaOrderList->cancel();
        m_orderWList->cancel();
    }
    m_daijiaOrderList->setDelegate(this);
    m_orderWList->setDelegate(this);
    ViewControllerExt::showIndicator(this, QStringLiteral("正在载入..."));
    // Counted before either starts, as a list may answer while it starts.
    m_loading = 2;
    m_orderWList->load();
    m_daijiaOrderList->load();
}

void MyOrdersController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(data);
    // The code is stored even while the other list is still awaited, since the decision below
    // reads both.
    if (requestCode == kInternational)
        m_orderWList->setResultCode(resultCode);
    else if (requestCode == kDomestic)
        m_daijiaOrderList->setResultCode(resultCode);
    // The first answer takes the count from 2 to 1 and leaves; the second takes it to 0 and goes
    // on. The test for 0 comes first because m_loading is unsigned: an answer nobody awaits would
    // otherwise wrap it to a huge number.
    if (m_loading == 0 || --m_loading > 0)
        return;
    ViewControllerExt::hideIndicator(this);
    if (QWidget* refresh = ViewControllerExt::obtainNavRightButton(this))
        refresh->setEnabled(true);
    // From here on the order of the tests decides what the user sees. A failed transfer on either
    // side comes first and leaves the table as it was, even if the other list brought rows.
    if (const MVTModel* failed = failedList()) {
        FailureAlert::show(RequestFailure::failed(failed), {.retry = true}, this, kRetryAlertTag);
        return;
    }
    if (m_daijiaOrderList->isUnreadable()) {
        // The service answered but the user's orders are not in it: "no orders" would be a lie,
        // and so would the overseas tab taking their place.
        setCurrentOrderList(kDomestic);
        ViewControllerExt::alertTitleMessageTagButtons(this, QString(),
            kDomesticFailedText + QStringLiteral("，请稍后重试"), kRetryAlertTag,
            {QStringLiteral("好"), QStringLiteral("重试")});
        return;
    }
    if (m_daijiaOrderList->resultCode() == MVTResult::Refused && m_daijiaOrderList->sentSignIn()) {
        // The user's list, refused ("请先登录" once the session has ended): the service's words,
        // with the way to sign in again, and the tab says them too. A guest's list, asked for
        // without the record, is refused whatever there is: it holds no rows, and this phone's
        // overseas orders or the look-up follow.
        setCurrentOrderList(kDomestic);
        FailureAlert::show(RequestFailure::refused(m_daijiaOrderList->message()),
            {.refusalButtons = {QStringLiteral("登录")}}, this, kSignInAlertTag);
        return;
    }
    // Domestic orders win even when the overseas list was refused; that refusal then raises no
    // alert and is read on the overseas tab.
    if (m_daijiaOrderList->resultCode() == MVTResult::Success && m_daijiaOrderList->count() > 0) {
        setCurrentOrderList(kDomestic);
        return;
    }
    if (m_orderWList->resultCode() == MVTResult::Refused) {
        // This phone's list asks for no sign-in: the words alone, and no orders on either side.
        setCurrentOrderList(kInternational);
        // This branch does not return, so the look-up below may open as well.
        FailureAlert::show(RequestFailure::refused(m_orderWList->message()), {});
    } else if (m_orderWList->resultCode() == MVTResult::Success && m_orderWList->count() > 0) {
        setCurrentOrderList(kInternational);
        return;
    }
    // Closing the look-up makes this screen appear and load again; without the flag a user with no
    // orders would be sent straight back into it each time.
    if (!m_hasBeenQuery) {
        onClick();
        m_hasBeenQuery = true;
    }
}

const MVTModel* MyOrdersController::failedList() const
{
    // A list the app would not send is told first: asking both again cannot mend it.
    const MVTModel* failed = nullptr;
    const MVTModel* lists[] = {m_daijiaOrderList.get(), m_orderWList.get()};
    // Domestic is looked at first, and the overseas list replaces it only if it failed and cannot
    // be retried. Both failed but retryable gives domestic; domestic retryable and overseas not
    // gives overseas; null means that neither failed.
    for (const MVTModel* list : lists) {
        if (list->resultCode() == MVTResult::Failed && (!failed || !RequestFailure::failed(list).canRetry()))
            failed = list;
    }
    return failed;
}

void MyOrdersController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // The sign-in alert is finished with here whichever button was tapped, as its index 1 would
    // otherwise start a load below. A null alert or another tag goes on to the retry test.
    if (alertView && alertView->tag() == kSignInAlertTag) {
        if (buttonIndex == kMyOrdersControllerSignInButton)
            signIn();
        return;
    }
    if (buttonIndex == kMyOrdersControllerRetryButton)
        loadData();
}

void MyOrdersController::signIn()
{
    // Signed in, the user comes back here and the lists load again.
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // Made after the check, so that no controller is left without an owner when there is no stack
    // to push it on.
    auto* login = new LoginViewController;
    login->setTarget(this);
    navigation->pushViewController(login, true);
}

void MyOrdersController::orderListToggle(QObject* sender)
{
    // The null test matters once the domestic button is gone: a null sender would then equal the
    // null pointer and pick domestic. Any sender but that button means overseas.
    setCurrentOrderList(sender && sender == m_domesticBtn ? kDomestic : kInternational);
}

void MyOrdersController::onClick(QObject* sender)
{
    Q_UNUSED(sender);
    invokeOrderQueryController();
}

void MyOrdersController::invokeOrderQueryController()
{
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(new OrderQueryController, true);
}

void MyOrdersController::styleTab(UIButton* button, bool selected)
{
    if (!button)
        return;
    ViewExt::setBackgroundColor(button, selected ? kSelectedTab : kOtherTab);
    button->setTitleColor(selected ? kSelectedTitle : kOtherTitle, UIControlStateNormal);
}

// Redraws the screen from the lists as they stand and requests nothing. A value other than
// kDomestic shows the overseas side.
void MyOrdersController::setCurrentOrderList(int currentOrderList)
{
    m_currentOrderList = currentOrderList;
    const bool domestic = currentOrderList == kDomestic;
    QList<OrderRow> rows = domestic ? OrderRow::rowsOf(*m_daijiaOrderList) : OrderRow::rowsOf(*m_orderWList);
    styleTab(m_domesticBtn, domestic);
    styleTab(m_internationalBtn, !domestic);
    // A list the service refused is not an empty one: its tab says the refusal's words.
    const QString domesticEmpty = m_daijiaOrderList->isUnreadable() ? kDomesticFailedText
        : m_daijiaOrderList->resultCode() == MVTResult::Refused
        ? RequestFailure::refused(m_daijiaOrderList->message()).text()
        : QStringLiteral("国内订单是空的");
    const QString internationalEmpty = m_orderWList->resultCode() == MVTResult::Refused
        ? RequestFailure::refused(m_orderWList->message()).text()
        : QStringLiteral("国际订单是空的");
    // The text goes up first and comes down again below if there are rows, so the label always
    // carries the words of the tab now chosen.
    showText(domestic ? domesticEmpty : internationalEmpty);
    // Read before the rows are moved into the table, after which the local list can no longer be
    // relied on.
    const bool hasRows = !rows.isEmpty();
    m_table.setRows(std::move(rows));
    if (m_tableView)
        m_tableView->setSeparatorStyle(
            hasRows ? UITableView::SeparatorStyleSingleLine : UITableView::SeparatorStyleNone);
    if (hasRows)
        hideText();
    // This comes last, once m_table holds the new rows the view will ask it for.
    if (m_tableView)
        m_tableView->reloadData();
}

void MyOrdersController::showText(const QString& text)
{
    // One label is made on first use and kept. It has no parent until addSubview and loses it
    // again in hideText, which is why the destructor may have to delete it.
    if (!m_emptyLabel) {
        m_emptyLabel = new UILabel;
        m_emptyLabel->setFont(UIFont::boldSystemFontOfSize(18));
        m_emptyLabel->setTextColor(Qt::black);
        m_emptyLabel->setTextAlignment(UITextAlignmentCenter);
        m_emptyLabel->setBackgroundColor(Qt::transparent);
    }
    m_emptyLabel->setText(text);
    // Sized before it is centred, since a new size set afterwards would shift the middle of the
    // text.
    m_emptyLabel->sizeToFit();
    if (m_tableView)
        ViewExt::setCenter(m_emptyLabel, ViewExt::center(m_tableView));
    ViewExt::addSubview(view(), m_emptyLabel);
    m_emptyLabel->show();
}

void MyOrdersController::hideText()
{
    if (m_emptyLabel)
        ViewExt::removeFromSuperview(m_emptyLabel);
}

void MyOrdersController::rowTapped(const OrderRow& row, const IndexPath& indexPath)
{
    OrderRowOpener::open(navigationController(), row);
    // Switching lists replaces the table's rows, and row may refer to one of them: it is read
    // before the call and must not be used after it.
    setCurrentOrderList(row.isDomestic() ? kDomestic : kInternational);
    if (m_tableView)
        m_tableView->deselectRowAtIndexPath(indexPath, true);
}
