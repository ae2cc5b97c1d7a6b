#pragma once

#include "orders/models/SubmittedOrderLookup.h"
#include "platform/ui/UIAlertViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class UIAlertView;
class UIViewController;

// What an order form does when a submission's answer is lost. One tap must book once: the form
// never tells such an outcome as failed, since the service may have booked it. It keeps its
// overlay ("正在确认订单状态..."), looks the order up and goes on as after a success when it is
// found; otherwise it says the outcome is unknown, and the next submission from the same form
// asks before it sends again.
class SubmissionOutcome : public QObject, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kUnknownAlertTag = 530101;
    static constexpr int kSendAgainAlertTag = 530102;
    static inline const QString kCheckingText = QStringLiteral("正在确认订单状态...");
    static inline const QString kUnknownTitle = QStringLiteral("订单提交结果未知");
    static inline const QString kUnknownMessage
        = QStringLiteral("订单可能已经提交成功，请到“我的订单”中查看，以免重复下单。");
    static inline const QString kShowOrders = QStringLiteral("查看订单");
    static inline const QString kSendAgainQuestion
        = QStringLiteral("上次提交的结果未知，订单可能已经生成，是否仍要再次提交？");
    static inline const QString kSendAgain = QStringLiteral("再次提交");

    explicit SubmissionOutcome(UIViewController* form);
    ~SubmissionOutcome() override;

    // Runs the submission now, or once the user confirms when an earlier one from this form
    // stayed unknown; nothing while an order is being looked up.
    void send(const std::function<void()>& submit);
    // The answer of the submission was lost: look the order up. found gets the order number
    // when the booking is in the list; otherwise the user is told the outcome is unknown.
    using Found = std::function<void(const QString& orderNo)>;
    void settleDomestic(const QString& telephone, SubmittedOrderLookup::DomesticMatch match, Found found);
    void settleOverseas(SubmittedOrderLookup::OverseasMatch match, Found found);

    bool isChecking() const { return m_checking; }
    // A submission given up before its answer (the form's view went away with its model): it
    // may have been booked, so the next send asks first.
    void abandon() { m_unknownPending = true; }
    // An earlier submission's outcome stayed unknown: the next one asks first.
    bool isUnknownPending() const { return m_unknownPending; }

    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

private:
    void beginChecking();
    SubmittedOrderLookup::Settled settledWith(Found found);
    void showOrders();

    QPointer<UIViewController> m_form;
    SubmittedOrderLookup m_lookup;
    std::function<void()> m_waitingSubmit;
    bool m_checking = false;
    bool m_unknownPending = false;
};
