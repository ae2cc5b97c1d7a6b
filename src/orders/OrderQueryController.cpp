/*
 * Stands between the look-up form and the two list models that ask the service. The form hands its
 * text to querySucess, which loads the domestic or the overseas list by the box ticked there. The
 * answer arrives in respondFromRequestCode, which finds the list by its request code, gives it to
 * the form and then raises an alert if the look-up failed. The text is kept in m_orderNo so that
 * the alert's retry button can send it again.
 */
#include "orders/OrderQueryController.h"

#include "core/model/MVTResult.h"
#include "core/model/RequestFailure.h"
#include "core/ui/AppPalette.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ViewExt.h"

namespace
{
constexpr int kOrderQueryControllerRetryButton = 1;
} // namespace

OrderQueryController::OrderQueryController(QObject* parent)
    : UIViewController(parent)
{
}

OrderQueryController::~OrderQueryController()
{
    // The lists are destroyed with this screen, but a pending request has to be cut off first so
    // that no answer comes back to it.
    if (m_odList)
        m_odList->clearDelegateAndCancel();
    if (m_wList)
        m_wList->clearDelegateAndCancel();
    // The indicator is shared and not owned by this screen, so leaving in the middle of a look-up
    // would otherwise keep it turning.
    IndicatorView::stopShared();
}

void OrderQueryController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("订单查询"));
    ViewControllerExt::navBackButton(this);
    ViewExt::setBackgroundColor(view(), AppPalette::pageGrey());
    m_orderView = new OrderQueryView(navigationController(), view());
    // Set before generateSubViews, which reads it to tick the matching box and choose the
    // instruction.
    m_orderView->setIsSelect(OrderQueryView::kDomestic);
    m_orderView->generateSubViews();
    m_orderView->setMyOrderDelegate(this);
    m_orderView->show();
}

void OrderQueryController::querySucess(const QString& text)
{
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
    m_orderNo = text;
    if (m_orderView && m_orderView->isSelect() == OrderQueryView::kDomestic) {
        // The list is made on the first look-up of its kind and reused. The request code set on
        // it, 10 here and 100 for overseas, is what tells the answers apart.
        if (!m_odList)
            m_odList = std::make_unique<DaijiaOrderList>();
        m_odList->setRequestCode(kDomesticRequestCode);
        m_odList->setDelegate(this);
        m_odList->loadQuery(text);
        return;
    }
    if (!m_wList)
        m_wList = std::make_unique<OrderWList>();
    m_wList->setRequestCode(kInternationalRequestCode);
    m_wList->setDelegate(this);
    m_wList->loadStr(text);
}

void OrderQueryController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(data);
    IndicatorView::stopShared();
    // The form gets the list after a failure too, so that its table is redrawn for this answer. It
    // reads the list's own result code and keeps its "not found" message for a success.
    if (m_orderView) {
        if (requestCode == kInternationalRequestCode && m_wList)
            m_orderView->setCurrentWOrderList(*m_wList);
        else if (requestCode == kDomesticRequestCode && m_odList)
            m_orderView->setCurrentOrderList(*m_odList);
    }
    if (resultCode == MVTResult::Success)
        return;
    // A refusal is no "not found": the service's words, and no sign-in, as a look-up sends no
    // sign-in record. A failed transfer is no answer: the user may ask the same again, unless
    // the app would not send it.
    const QString refusal = requestCode == kInternationalRequestCode ? (m_wList ? m_wList->message() : QString())
                                                                     : (m_odList ? m_odList->message() : QString());
    FailureAlert::show(RequestFailure::of(data, resultCode, refusal), {.retry = true}, this);
}

void OrderQueryController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    Q_UNUSED(alertView);
    // The retry repeats the saved text but goes by the box ticked at this moment, as querySucess
    // reads the selection anew.
    if (buttonIndex == kOrderQueryControllerRetryButton && !m_orderNo.isEmpty())
        querySucess(m_orderNo);
}
