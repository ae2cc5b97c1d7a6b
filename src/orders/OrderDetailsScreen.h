#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/ui/CancelButton.h"
#include "orders/models/Top1OrderCancelModel.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>

class MVTPayPopupView;
class PayReturnCheck;

// What the two order detail screens ("订单详情") share: the order named by its number (and
// the telephone it was placed under, when known), the record loaded by them, the cancel
// button with the reason picker and the cancellation request, and the way back.
class OrderDetailsScreen : public UIViewController, public MVTModelDelegate, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    explicit OrderDetailsScreen(QObject* parent = nullptr);
    ~OrderDetailsScreen() override;

    QString sn() const { return m_sn; }
    void setSn(const QString& sn) { m_sn = sn; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& phone) { m_phone = phone; }
    // 1: back returns to the root of the stack; anything else one screen.
    int isWpush() const { return m_isWpush; }
    void setIsWpush(int isWpush) { m_isWpush = isWpush; }

    VadedoOrderDetails* detaModel() const { return m_detaModel; }
    Top1OrderCancelModel* orderCancel() const { return m_orderCancel; }
    CancelButton* cancelButton() const { return m_cancelButton; }
    // The pay popup of the page shown, if any.
    virtual MVTPayPopupView* mvPay() const = 0;

    // What stands in place of the page after a failed load: the failure in words and "重试";
    // null while none is shown.
    QWidget* loadFailureView() const { return m_loadFailureView; }
    UIButton* retryButton() const { return m_retryButton; }

    // Opens the reason picker; the chosen reason cancels the order.
    void cancelOrder();
    void setCancelReason(const QString& reason);
    // The last cancellation again, with the reason the user chose for it.
    void resendCancellation();
    void back2HomeViewController();

protected:
    static const QString kLoadingText; // "正在加载，请稍候..."

    // Title, back button, the disabled cancel button.
    void setUpNavigation();
    // A new record, the screen its delegate; the previous one answers nobody.
    void makeRecord();
    // The order by its number, under the telephone only when one is known; a return of the
    // payment app kept unverified that may have paid it is sent again first, so that the page
    // never offers to pay an order on the word of a record older than that payment.
    void loadRecord();
    // A reload behind the page: the page stays until the new record is there, and a failed
    // reload changes nothing.
    void reloadQuietly();
    // After a payment that may have gone through: the page stays while the order loads again,
    // but a failed load takes it away and is told as any failed load is, since the page's
    // "待支付" may no longer be true.
    void reloadAfterPayment() { loadRecord(); }
    // Whether the answer is that of a quiet reload; the mark goes with it.
    bool takeQuietReload(MVTModel* data);
    // Enabled unless the order has been cancelled.
    void enableCancelForRecord();
    // The words a refusal or a failed transfer came with: the record's, else the cancellation's.
    QString reportText(MVTModel* data) const;
    // A cancellation whose answer was lost may have cancelled the order: the screen reloads it
    // and shows what the service says instead of a failure. True when this answer is one.
    bool takeUnknownCancellation(MVTModel* data, int resultCode);
    // takeUnknownCancellation, then the page taken away and the order loaded again.
    bool reloadAfterUnknownCancellation(MVTModel* data, int resultCode);
    // The order's page, off the screen before a reload.
    virtual void removePage() = 0;
    // After such a reload: tells the user when the order still stands (the cancellation did not
    // go through); a cancelled order speaks for itself.
    void settleUnknownCancellation(int resultCode);
    void viewWillDisappear(bool animated) override;
    // A load that failed leaves no page (one still shown goes): the failure is told where the
    // page would be, with "重试" unless the record was not sent for want of TLS, and nothing on
    // the screen can act on an order that is not there (the cancel button stays off until a
    // record is loaded).
    void showLoadFailure(const QString& text);
    void hideLoadFailure();
    // The first load again, as "重试" asks.
    virtual void retryLoad() = 0;
    // Off the screen at once and deleted once the call in progress has returned: the view may
    // hold the caller (a page's pay outcome, "重试").
    static void takeAway(QWidget* view);
    // Whether the answer is the cancellation's (not the record's).
    bool isCancellation(MVTModel* data) const { return m_orderCancel && data == m_orderCancel; }

private:
    void sendRecordRequest();

    QString m_sn;
    QString m_phone;
    int m_isWpush = 0;
    VadedoOrderDetails* m_detaModel = nullptr;
    Top1OrderCancelModel* m_orderCancel = nullptr;
    QPointer<CancelButton> m_cancelButton;
    QPointer<QWidget> m_loadFailureView;
    QPointer<UIButton> m_retryButton;
    bool m_quietReload = false;
    QPointer<PayReturnCheck> m_payCheck;
    bool m_cancellationUnknown = false;
    QString m_cancelReason;
};
