#include "account/MyMovantaV2Controller.h"

#include "account/LoginViewController.h"
#include "account/UserMessageController.h"
#include "account/models/SignInRecord.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/RowContainerView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

MyMovantaV2Controller::MyMovantaV2Controller(QObject* parent)
    : BaseViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("我的Movanta"));
}

void MyMovantaV2Controller::setWebUrl(const QString& webUrl)
{
    m_webUrl = webUrl;
    if (isViewLoaded())
        layoutWebArea();
}

QWidget* MyMovantaV2Controller::rowsView() const
{
    return m_rows;
}

void MyMovantaV2Controller::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_myMovantaCell = RowArrowCell::init();
    if (m_myMovantaCell) {
        m_myMovantaCell->setButtonActionWithTitle(QStringLiteral("我的Movanta"), [this] { myMovantaView(); });
        m_myMovantaCell->setDetailText(QStringLiteral("未登录"));
    }
    m_rows = new RowContainerView(QRectF(19, 20, 282, 100));
    if (m_myMovantaCell)
        m_rows->addRowCell(m_myMovantaCell);
    m_rows->setDelegate(this);
    m_rows->buildContainer();
    ViewExt::addSubview(view(), m_rows);
    layoutWebArea();
}

void MyMovantaV2Controller::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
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
    m_isLog = !m_cookie.isEmpty();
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
    login->setTarget(this);
    navigation->pushViewController(login, true);
}

// Stands in for the web view until it lands: the page's address is all it shows.
void MyMovantaV2Controller::layoutWebArea()
{
    if (m_webUrl.isEmpty()) {
        delete m_webArea;
        return;
    }
    QWidget* page = view();
    if (!m_webArea) {
        m_webArea = new UILabel;
        m_webArea->setNumberOfLines(0);
        ViewExt::addSubview(page, m_webArea);
    }
    m_webArea->setText(m_webUrl);
    const qreal top = ViewExt::maxY(m_rows);
    ViewExt::setFrame(m_webArea, QRectF(0, top, ViewExt::width(page), qMax<qreal>(0, ViewExt::height(page) - top)));
}
