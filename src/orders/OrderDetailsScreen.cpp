/*
 * Carries an order screen through loading and cancelling, and leaves the page itself to the
 * subclass. loadRecord first runs a PayReturnCheck if there are returns that may pay the order,
 * then sendRecordRequest asks for the record, with the screen as its delegate. A cancellation goes
 * from the reason picker to setCancelReason; when its outcome is unknown the record is loaded
 * again and settleUnknownCancellation judges by the order's state. m_quietReload and
 * m_cancellationUnknown carry the meaning of a reload from its request to its answer and are
 * cleared when read.
 */
#include "orders/OrderDetailsScreen.h"

#include "core/forms/OrderCancelController.h"
#include "core/foundation/DeviceExt.h"
#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MVTPayPopupView.h"
#include "orders/SubmissionOutcome.h"
#include "orders/models/PayReturnCheck.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

const QString OrderDetailsScreen::kLoadingText = QStringLiteral("正在加载，请稍候...");

OrderDetailsScreen::OrderDetailsScreen(QObject* parent)
    : UIViewController(parent)
{
}

OrderDetailsScreen::~OrderDetailsScreen()
{
    if (m_detaModel)
        m_detaModel->clearDelegateAndCancel();
    if (m_orderCancel)
        m_orderCancel->clearDelegateAndCancel();
    // Out of the view before the view goes, so the shared overlay outlives this screen.
    IndicatorView::stopShared();
}

void OrderDetailsScreen::setUpNavigation()
{
    ViewControllerExt::setTitle(this, QStringLiteral("订单详情"));
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::changeNavBackButtonTarget(
        this, this, [this](UIControl*) { back2HomeViewController(); }, UIControl::TouchUpInside);
    auto* cancel = new CancelButton;
    ViewControllerExt::navRightButton(this, cancel, [this] { cancelOrder(); });
    // Off until enableCancelForRecord, as there is no order to cancel before a record has come.
    cancel->setEnabled(false);
    m_cancelButton = cancel;
}

void OrderDetailsScreen::makeRecord()
{
    if (m_detaModel) {
        // Deleted later rather than at once, as the old record may be the very one whose answer
        // led here.
        m_detaModel->clearDelegateAndCancel();
        m_detaModel->deleteLater();
    }
    m_detaModel = new VadedoOrderDetails(this);
    m_detaModel->setDelegate(this);
    m_quietReload = false;
}

void OrderDetailsScreen::loadRecord()
{
    if (!m_detaModel)
        makeRecord();
    m_quietReload = false;
    // The record is asked for once the returns are answered for.
    if (m_payCheck)
        return;
    const QList<KeptPayReturns::Return> returns = PayReturnCheck::mayPay(m_sn);
    if (returns.isEmpty()) {
        sendRecordRequest();
        return;
    }
    auto* check = new PayReturnCheck(returns, this);
    // Stored before start, because a check that finishes at once clears m_payCheck in its handler;
    // stored afterwards, it would point to the finished check and hold back the next loadRecord.
    m_payCheck = check;
    check->setFinished([this, check] {
        check->deleteLater();
        // Cleared by hand: the check lives until the event loop deletes it, so the QPointer would
        // not be null yet.
        m_payCheck = nullptr;
        sendRecordRequest();
    });
    check->start();
}

void OrderDetailsScreen::sendRecordRequest()
{
    if (!m_detaModel)
        makeRecord();
    if (m_phone.isEmpty())
        m_detaModel->loading(m_sn);
    else
        m_detaModel->xcloading(m_sn, m_phone);
}

void OrderDetailsScreen::reloadQuietly()
{
    loadRecord();
    // Set after loadRecord, which clears the mark. A later plain load clears it too, and the
    // awaited answer is then treated as an ordinary one.
    m_quietReload = true;
}

bool OrderDetailsScreen::takeQuietReload(MVTModel* data)
{
    // A cancellation's answer arriving in between leaves the mark in place for the record's.
    if (!m_quietReload || data != m_detaModel)
        return false;
    m_quietReload = false;
    return true;
}

void OrderDetailsScreen::enableCancelForRecord()
{
    if (m_cancelButton)
        m_cancelButton->setEnabled(!m_detaModel || m_detaModel->stStr() != QStringLiteral("已取消"));
}

QString OrderDetailsScreen::reportText(MVTModel* data) const
{
    if (m_orderCancel && data == m_orderCancel)
        return m_orderCancel->message();
    return m_detaModel ? m_detaModel->failureText() : QString();
}

bool OrderDetailsScreen::takeUnknownCancellation(MVTModel* data, int resultCode)
{
    if (!m_orderCancel || data != m_orderCancel || resultCode != MVTResult::Failed
        || !m_orderCancel->isOutcomeUnknown())
        return false;
    // Remembered until the reload has answered, when settleUnknownCancellation reads it.
    m_cancellationUnknown = true;
    IndicatorView::startSharedInView(view(), SubmissionOutcome::kCheckingText);
    return true;
}

bool OrderDetailsScreen::reloadAfterUnknownCancellation(MVTModel* data, int resultCode)
{
    if (!takeUnknownCancellation(data, resultCode))
        return false;
    // The page shows the order as it was before the cancellation, so it goes before the reload
    // starts.
    removePage();
    loadRecord();
    return true;
}

void OrderDetailsScreen::settleUnknownCancellation(int resultCode)
{
    if (!m_cancellationUnknown)
        return;
    // Cleared before the tests, so a lost cancellation is settled once even if the reload failed.
    // An order loaded as "待支付" brings the alert; "已取消" or a failed load brings none here.
    m_cancellationUnknown = false;
    if (resultCode != MVTResult::Success || !m_detaModel || m_detaModel->stStr() == QStringLiteral("已取消"))
        return;
    (new UIAlertView(QStringLiteral("取消订单失败"), FailureAlert::kNetworkMessage, nullptr, QStringLiteral("好")))
        ->show();
}

void OrderDetailsScreen::showLoadFailure(const QString& text)
{
    removePage();
    if (m_cancelButton)
        m_cancelButton->setEnabled(false);
    // Clears an earlier failure and its button pointer, so that retryButton stays null when no new
    // button is made below.
    hideLoadFailure();
    QWidget* screen = view();
    auto* failure = new QWidget;
    ViewExt::setFrame(failure, QRectF(0, 0, 320, qMax<qreal>(ViewExt::height(screen), 416)));
    auto* label = new UILabel(failure);
    label->setGeometry(20, 120, 280, 60);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(AppPalette::darkText());
    label->setTextAlignment(UITextAlignmentCenter);
    label->setNumberOfLines(0);
    label->setText(text.isEmpty() ? VadedoOrderDetails::networkFailureText() : text);
    // A record the app would not send for want of TLS is not asked for again.
    if (!m_detaModel || m_detaModel->failure().canRetry())
        m_retryButton = InterfaceParts::barButton(
            failure, QRectF(90, 196, 140, 38), FailureAlert::kRetry, this,
            [this] {
                // This takes away the view that holds the tapped button, which works because
                // takeAway puts off the deletion until the tap has been handled.
                hideLoadFailure();
                IndicatorView::startSharedInView(view(), kLoadingText);
                retryLoad();
            },
            true);
    ViewExt::addSubview(screen, failure);
    failure->show();
    m_loadFailureView = failure;
}

void OrderDetailsScreen::hideLoadFailure()
{
    takeAway(m_loadFailureView);
    // Nulled at once, as the view is deleted later and loadFailureView would hand it out in the
    // meantime.
    m_loadFailureView = nullptr;
    m_retryButton = nullptr;
}

void OrderDetailsScreen::takeAway(QWidget* view)
{
    if (!view)
        return;
    view->hide();
    // Once detached, the view is no longer deleted along with its old parent; deleteLater alone
    // frees it.
    view->setParent(nullptr);
    view->deleteLater();
}

void OrderDetailsScreen::cancelOrder()
{
    auto* picker = new OrderCancelController(UITableView::StyleGrouped);
    picker->setTarget(this);
    picker->setAction([this](const QString& reason) { setCancelReason(reason); });
    // Without a stack nothing takes the picker over, so it is deleted here.
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(picker, true);
    else
        delete picker;
}

void OrderDetailsScreen::setCancelReason(const QString& reason)
{
    m_cancelReason = reason;
    IndicatorView::startSharedInView(view(), QStringLiteral("正在取消订单，请稍候..."));
    if (m_cancelButton)
        m_cancelButton->setEnabled(false);
    // An earlier request is silenced, so that its late answer cannot be taken for this one's.
    if (m_orderCancel) {
        m_orderCancel->clearDelegateAndCancel();
        m_orderCancel->deleteLater();
    }
    m_orderCancel = new Top1OrderCancelModel(this);
    m_orderCancel->setDelegate(this);
    m_orderCancel->loading(m_sn, DeviceExt::uniqueDeviceIdentifier(), reason, m_phone);
}

void OrderDetailsScreen::resendCancellation()
{
    // The field is passed by reference and assigned to itself there, which QString allows.
    setCancelReason(m_cancelReason);
}

void OrderDetailsScreen::back2HomeViewController()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (m_isWpush == 1)
        navigation->popToRootViewControllerAnimated(true);
    else
        navigation->popViewControllerAnimated(true);
}

void OrderDetailsScreen::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // This also happens on going forward, for instance to the reason picker, not just on the way
    // back.
    if (MVTPayPopupView* popup = mvPay())
        popup->hide();
}
