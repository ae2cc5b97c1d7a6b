/*
 * Hosts the web order page for one order number and changes the navigation bar as the page reports
 * where it stands. viewDidLoad wires the callbacks; after that isMap installs a back action that
 * steps the web view back, and isNoCanGoBack one that pops the screen.
 */
#include "orders/OrderWDetallsController.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewExt.h"
#include "platform/web/WebView.h"

namespace
{
const QString kOrderTitle = QStringLiteral("订单详情");
constexpr int kTallExtra = 82;
} // namespace

OrderWDetallsController::OrderWDetallsController(const QString& sn, QObject* parent)
    : UIViewController(parent)
    , m_sn(sn)
{
}

void OrderWDetallsController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, kOrderTitle);
    ViewControllerExt::navBackButton(this);
    WebOrderWStepView4* page = WebOrderWStepView4::instanceFromNib();
    if (!page)
        return;
    // The number is read once here, so a later setSn does not reach the page.
    page->generateSubViews(m_sn);
    page->setTarget(this);
    page->setIsMap([this] { isMap(); });
    page->setIsNoCanGb([this] { isNoCanGoBack(); });
    if (UIScreen::mainScreen()->isTallScreen())
        ViewExt::setHeight(page, ViewExt::height(page) + kTallExtra);
    m_stepView = page;
    ViewExt::addSubview(view(), page);
}

void OrderWDetallsController::isMap()
{
    WebOrderWStepView4::showMapBar(this, [this] { map(); });
}

void OrderWDetallsController::isNoCanGoBack()
{
    WebOrderWStepView4::showPageBar(this, kOrderTitle, [this] { back(); });
}

void OrderWDetallsController::map()
{
    // The page or its web view may be gone by then; back does nothing in that case.
    if (WebView* page = m_stepView ? m_stepView->isWebView() : nullptr)
        page->goBack();
}

void OrderWDetallsController::back()
{
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
