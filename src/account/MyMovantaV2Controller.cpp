/*
 * Builds the account home from two row cells, a logout button and a web view, and keeps them in
 * step with the stored sign-in record. Each appearance re-reads the record through isLoggin and
 * loadCookie, and the account row leads to the menu or the sign-in form accordingly. logOut starts
 * the request and respondFromRequestCode ends it, clearing the record when the session is gone.
 * Web addresses pass one test, both for the first load and for navigation inside the page.
 */
#include "account/MyMovantaV2Controller.h"

#include "account/AccountLook.h"
#include "account/LoginViewController.h"
#include "account/UserMessageController.h"
#include "account/models/AccountModel.h"
#include "account/models/SignInRecord.h"
#include "core/flow/FlowRouter.h"
#include "core/flow/MyOrdersEntry.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

MyMovantaV2Controller::MyMovantaV2Controller(QObject* parent)
    : BaseViewController(parent)
{
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &MyMovantaV2Controller::buildFile);
}

QList<QObject*> MyMovantaV2Controller::buildFile(QObject* owner)
{
    QWidget* page = AccountLook::page();
    WebView* web = WebView::create(page);
    // The rows end at 120 points, so the page starts 10 below them. The height is provisional;
    // viewDidLayoutSubviews fits it to the view.
    ViewExt::setFrame(web, QRectF(0, 130, 320, 286));
    web->hide();
    if (auto* screen = qobject_cast<MyMovantaV2Controller*>(owner))
        screen->setWebView(web);
    return {page};
}

bool MyMovantaV2Controller::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The host is required as well as the scheme: "https:page" has the right scheme but no host
    // and is refused, as is "about:blank".
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void MyMovantaV2Controller::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (m_webView) {
        // Set before the load, so that the delegate's address test is in place when the page
        // starts to navigate.
        m_webView->setDelegate(this);
        const QUrl address(m_webUrl);
        if (!m_webUrl.isEmpty() && isWebAddress(address)) {
            m_webView->show();
            m_webView->loadRequest(address);
        }
    }
    ViewControllerExt::setTitle(this, QStringLiteral("我的Movanta"));
    m_logoutButton = new LogoutButton;
    ViewControllerExt::navRightButton(this, m_logoutButton, [this] { logOut(); });
    m_myMovantaCell = RowArrowCell::init();
    m_myOrderCell = RowArrowCell::init();
    m_rows = new RowContainerView(QRectF(19, 20, 282, 100));
    if (m_myMovantaCell) {
        m_myMovantaCell->setButtonActionWithTitle(QStringLiteral("我的Movanta"), [this] { myMovantaView(); });
        // The text for a signed-out user; viewWillAppear overwrites it with the name when there is
        // a sign-in.
        m_myMovantaCell->setDetailText(QStringLiteral("未登录"));
        m_rows->addRowCell(m_myMovantaCell);
    }
    if (m_myOrderCell) {
        m_myOrderCell->setButtonActionWithTitle(QStringLiteral("我的订单"), [this] { myOrderView(); });
        m_rows->addRowCell(m_myOrderCell);
    }
    m_rows->setDelegate(this);
    // Called after both rows and the delegate are set, so the container is built from the complete
    // set.
    m_rows->buildContainer();
    ViewExt::addSubview(view(), m_rows);
}

void MyMovantaV2Controller::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Must come before the row text, because it refreshes both m_isLog and m_userName.
    isLoggin();
    if (m_isLog && m_myMovantaCell)
        m_myMovantaCell->setDetailText(m_userName);
}

void MyMovantaV2Controller::loadCookie()
{
    m_cookie = SignInRecord::loadCookie();
    m_userName = SignInRecord::name();
}

void MyMovantaV2Controller::isLoggin()
{
    loadCookie();
    // The cookie alone decides; an empty name does not count as signed out.
    m_isLog = !m_cookie.isEmpty();
    if (m_logoutButton)
        m_logoutButton->setEnabled(m_isLog);
}

void MyMovantaV2Controller::clearLoggin()
{
    SignInRecord::clear();
    // Reads the emptied record back, which also resets the cookie and name held here and disables
    // the logout button.
    isLoggin();
}

void MyMovantaV2Controller::myMovantaView()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (m_isLog) {
        auto* menu = new UserMessageController;
        menu->setUserName(m_userName);
        navigation->pushViewController(menu, true);
        return;
    }
    auto* login = new LoginViewController;
    // With this screen as target a successful sign-in returns here, where viewWillAppear picks up
    // the new name.
    login->setTarget(this);
    navigation->pushViewController(login, true);
}

void MyMovantaV2Controller::myOrderView()
{
    FlowRouter::shared().openEntry(MyOrdersEntry{}, navigationController());
}

void MyMovantaV2Controller::logOut()
{
    IndicatorView::startSharedInView(view(), QStringLiteral("正在注销，请稍候..."));
    // Disabled until the reply, so that one logout runs at a time.
    if (m_logoutButton)
        m_logoutButton->setEnabled(false);
    m_logOutModel.renew(this)->load();
}

void MyMovantaV2Controller::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    IndicatorView::stopShared();
    const QString text = AccountModel::failureTextOf(data);
    // An unknown session counts as a completed logout, since there is nothing left to end. The
    // text is therefore fetched before the result is judged.
    if (resultCode == MVTResult::Success || text == LogoutModel::kUnknownSession) {
        // The screen is already visible, and viewWillAppear writes this row only for a signed-in
        // user, so the name has to be replaced here.
        if (m_myMovantaCell)
            m_myMovantaCell->setDetailText(QStringLiteral("未登录"));
        clearLoggin();
        return;
    }
    // The sign-in still stands after any other failure, so the user may try again.
    if (m_logoutButton)
        m_logoutButton->setEnabled(true);
    ViewControllerExt::alertTitle(this, QStringLiteral("注销失败"), text);
}

bool MyMovantaV2Controller::webViewShouldStartLoadWithRequestNavigationType(
    WebView* webView, const QUrl& url, WebViewNavigationType navigationType)
{
    Q_UNUSED(webView);
    Q_UNUSED(navigationType);
    // A link such as "mailto:" or "tel:" inside the page is refused.
    return isWebAddress(url);
}

void MyMovantaV2Controller::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    // A view 416 points high leaves 416 - 130 = 286 for the page. One only 100 high would give
    // -30, which qMax turns into 0.
    if (m_webView)
        ViewExt::setHeight(m_webView, qMax<qreal>(0, ViewExt::height(view()) - ViewExt::y(m_webView)));
}
