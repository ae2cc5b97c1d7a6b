/*
 * Runs the older account home: a two-row table, a logout button in the bar and an optional web
 * page below. Each appearance calls isLoggin, which reads the stored sign-in record into m_isLog
 * and m_userName; the row taps and the button then follow that copy. A logout goes from logOut to
 * respondFromRequestCode, and clearLoggin wipes the record and runs the same test again.
 */
#include "account/MyMovantaController.h"

#include "account/AccountLook.h"
#include "account/LoginViewController.h"
#include "account/MyMovantaV2Controller.h"
#include "account/UserMessageController.h"
#include "account/models/AccountModel.h"
#include "account/models/SignInRecord.h"
#include "core/flow/FlowRouter.h"
#include "core/flow/MyOrdersEntry.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

MyMovantaController::MyMovantaController(QObject* parent)
    : UIViewController(parent)
{
    // The registry is shared by all instances, so the first one registers the builder and later
    // ones find the name taken.
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &MyMovantaController::buildFile);
}

QList<QObject*> MyMovantaController::buildFile(QObject* owner)
{
    QWidget* page = AccountLook::page();
    auto* table = new UITableView(UITableView::StyleGrouped, page);
    // The two rows of 50 points need 100 of the table's 130, and the page starts where the table
    // ends. It stays hidden until viewDidLoad accepts an address.
    ViewExt::setFrame(table, QRectF(0, 0, 320, 130));
    WebView* web = WebView::create(page);
    ViewExt::setFrame(web, QRectF(0, 130, 320, 286));
    web->hide();
    // With an owner of another class the two members stay null, which is why their users test them
    // first.
    if (auto* screen = qobject_cast<MyMovantaController*>(owner)) {
        screen->m_tableView = table;
        screen->m_webView = web;
    }
    return {page};
}

QWidget* MyMovantaController::logoutButton() const
{
    // The lookup needs a non-const controller, hence the cast. The button is fetched from the bar
    // on each call and may be null, so callers check it.
    return ViewControllerExt::obtainNavRightButton(const_cast<MyMovantaController*>(this));
}

void MyMovantaController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const QUrl address(m_webUrl);
    if (m_webView && !m_webUrl.isEmpty() && MyMovantaV2Controller::isWebAddress(address)) {
        m_webView->show();
        m_webView->loadRequest(address);
    }
    // A provisional value: viewWillAppear replaces it with the result of the record test.
    m_isLog = true;
    ViewControllerExt::setTitle(this, QStringLiteral("我的Movanta"));
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("注销"), [this] { logOut(); });
    if (m_tableView) {
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
}

// Tests the record on every appearance, as the newer home does, so that the rows never lead
// a signed-out user to the account menu.
void MyMovantaController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    isLoggin();
}

void MyMovantaController::logOut()
{
    // The indicator and the disabled button last until the reply, so a second tap cannot send
    // another logout meanwhile.
    IndicatorView::startSharedInView(view(), QStringLiteral("正在注销，请稍候..."));
    if (QWidget* button = logoutButton())
        button->setEnabled(false);
    m_logOutModel.renew(this)->load();
}

void MyMovantaController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    // Success and failure both end the wait, so the indicator goes before the result is looked at.
    IndicatorView::stopShared();
    if (resultCode == MVTResult::Success) {
        clearLoggin();
        return;
    }
    // Enabled again for another try; if the failure turns out to be an unknown session, isLoggin
    // sets the button anew from the record.
    if (QWidget* button = logoutButton())
        button->setEnabled(true);
    const QString text = AccountModel::failureTextOf(data);
    // A session the other side does not know is already over, so the record is cleared as after a
    // success and no alert appears.
    if (text == LogoutModel::kUnknownSession)
        clearLoggin();
    else
        ViewControllerExt::alertTitle(this, QStringLiteral("注销失败"), text);
}

void MyMovantaController::clearLoggin()
{
    // The record must be cleared before the test, or isLoggin would read the old sign-in back.
    SignInRecord::clear();
    isLoggin();
}

void MyMovantaController::isLoggin()
{
    // Name and state are read together, so the menu opened from row 0 gets the name belonging to
    // the state just tested.
    m_userName = SignInRecord::name();
    m_isLog = SignInRecord::isNonEmpty();
    if (QWidget* button = logoutButton())
        button->setEnabled(m_isLog);
    if (m_tableView)
        m_tableView->reloadData();
}

int MyMovantaController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    // Row 0 is the account and row 1 the orders. The cell and selection methods treat every row
    // but 0 as orders, so a third row needs changes there too.
    return 2;
}

double MyMovantaController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return 50;
}

UITableViewCell* MyMovantaController::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCell::StyleValue1, identifier);
    cell->setAccessoryType(UITableViewCell::AccessoryDisclosureIndicator);
    cell->setBackgroundColor(Qt::white);
    // Set on every call, because a reused cell may still carry the other row's text.
    cell->textLabel()->setText(indexPath.row == 0 ? QStringLiteral("我的Movanta") : QStringLiteral("我的订单"));
    return cell;
}

void MyMovantaController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (indexPath.row == 0) {
        // Uses the result of the last isLoggin and does not read the record again. The sign-in
        // screen gets no target here, so a successful sign-in goes on to the account menu instead
        // of coming back.
        if (m_isLog) {
            auto* menu = new UserMessageController;
            menu->setUserName(m_userName);
            navigation->pushViewController(menu, true);
        } else {
            navigation->pushViewController(new LoginViewController, true);
        }
    } else {
        // The orders open whether or not the user is signed in.
        FlowRouter::shared().openEntry(MyOrdersEntry{}, navigation);
    }
}
