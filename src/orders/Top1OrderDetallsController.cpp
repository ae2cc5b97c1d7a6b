/*
 * Loads one order and shows it as a status page that is replaced as a whole, not updated, when the
 * record loads again. Answers for the record and for a cancellation both enter
 * respondFromRequestCode, which tests them in a fixed order before it touches the page. The base
 * screen supplies the record and the cancellation; this class holds the page and picks the alert
 * for a failure.
 */
#include "orders/Top1OrderDetallsController.h"

#include "core/model/MVTResult.h"
#include "core/model/RequestFailure.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

Top1OrderDetallsController::Top1OrderDetallsController(QObject* parent)
    : OrderDetailsScreen(parent)
{
}

MVTPayPopupView* Top1OrderDetallsController::mvPay() const
{
    // Null while no page stands, as between removePage and the next addview.
    return m_stepView ? m_stepView->mvPay() : nullptr;
}

void Top1OrderDetallsController::viewDidLoad()
{
    OrderDetailsScreen::viewDidLoad();
    ViewExt::setBackgroundColor(view(), QColor(241, 241, 241));
    setUpNavigation();
    orderDetails();
    IndicatorView::startSharedInView(view(), kLoadingText);
}

void Top1OrderDetallsController::orderDetails()
{
    makeRecord();
    loadRecord();
}

void Top1OrderDetallsController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    IndicatorView::stopShared();
    const bool quiet = takeQuietReload(data);
    if (reloadAfterUnknownCancellation(data, resultCode))
        return;
    if (data == detaModel())
        settleUnknownCancellation(resultCode);
    // Tested before the result code, so this code brings a fresh load whatever the result says.
    if (requestCode == Top1OrderCancelModel::kCancelledCode) {
        removePage();
        loadRecord();
    } else if (resultCode == MVTResult::Success) {
        hideLoadFailure();
        addview();
        enableCancelForRecord();
    } else if (quiet) {
        // The page shown still holds; the failed look behind it says nothing new.
    } else if (isCancellation(data)) {
        // Refused or not sent: whatever the service says, the page shows the order as it now
        // stands (cancelled elsewhere, say), never a stale "待支付" with its pay button.
        reloadQuietly();
        // With this code the report text is shown and cancelling is possible again at once;
        // otherwise only a Failed result raises an alert.
        if (requestCode == VadedoOrderDetails::kRequestCode) {
            if (cancelButton())
                cancelButton()->setEnabled(true);
            (new UIAlertView(QString(), reportText(data), nullptr, QStringLiteral("好")))->show();
        } else if (resultCode == MVTResult::Failed) {
            // The tag matters: alertViewClickedButtonAtIndex leaves the screen for it, whichever
            // button was pressed.
            FailureAlert::show(RequestFailure::failed(data), {}, this, kNetworkAlertTag);
        }
    } else if (requestCode == VadedoOrderDetails::kRequestCode) {
        showLoadFailure(reportText(data));
        (new UIAlertView(QString(), reportText(data), nullptr, QStringLiteral("好")))->show();
    }
}

void Top1OrderDetallsController::retryLoad()
{
    orderDetails();
}

void Top1OrderDetallsController::addview()
{
    auto* page = new OrderStepView(detaModel(), navigationController());
    page->generateSubViews();
    // Has to come before the assignment, because removePage takes away whatever m_stepView points
    // to.
    removePage();
    m_stepView = page;
    page->setTarget(this);
    page->setUpDate([this] { upData(); });
    page->setReloadAfterPayment([this] { reloadAfterPayment(); });
    ViewExt::addSubview(view(), page);
    page->move(0, 0);
    IndicatorView::stopShared();
}

void Top1OrderDetallsController::upData()
{
    removePage();
    loadRecord();
}

void Top1OrderDetallsController::removePage()
{
    takeAway(m_stepView);
    m_stepView = nullptr;
}

void Top1OrderDetallsController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int)
{
    if (alertView->tag() != kNetworkAlertTag)
        return;
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
