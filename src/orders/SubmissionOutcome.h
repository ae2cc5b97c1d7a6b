#pragma once

#include "orders/models/KeptSubmissionsOnDisk.h"
#include "orders/models/SubmissionDecision.h"
#include "orders/models/SubmissionIntent.h"
#include "orders/models/SubmittedOrderLookup.h"
#include "platform/ui/UIAlertViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class OrderSubmitter;
class RequestFailure;
class UIAlertView;
class UIViewController;

// The one way an order form submits, as the form shows it: the form gives what it books (its
// intent), how to send it and what to do with the booked order; SubmissionDecision decides what
// becomes of it, and this tells the user. While the order is looked up the form keeps an overlay
// ("正在确认订单状态..."); an outcome left unknown offers "查看订单", the question before a second
// send offers "再次提交", one that provably never left is told so (the TLS text, or the form's
// failure words with "重试"), and a refusal in the service's words.
class SubmissionOutcome : public QObject, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kUnknownAlertTag = 530101;
    static constexpr int kSendAgainAlertTag = 530102;
    static constexpr int kRetryAlertTag = 530103;
    static inline const QString kCheckingText = QStringLiteral("正在确认订单状态...");
    static inline const QString kUnknownTitle = QStringLiteral("订单提交结果未知");
    static inline const QString kUnknownMessage
        = QStringLiteral("订单可能已经提交成功，请到“我的订单”中查看，以免重复下单。");
    static inline const QString kShowOrders = QStringLiteral("查看订单");
    static inline const QString kSendAgainQuestion
        = QStringLiteral("上次提交的结果未知，订单可能已经生成，是否仍要再次提交？");
    static inline const QString kSendAgain = QStringLiteral("再次提交");

    // How the form words what did not book. A failure that never reached the service offers
    // "重试" (FailureAlert's network words) when retry is set, else says failedTitle and
    // failedMessage; a refusal is titled refusedTitle.
    struct Words {
        QString refusedTitle;
        QString failedTitle;
        QString failedMessage;
        bool retry = true;
    };
    using Load = SubmissionDecision::Load;
    // The booked order, from the reply or from the look-up.
    using HandOff = std::function<void(const QString& orderNo)>;

    // The form shows the overlay and alerts; the owner deletes this.
    SubmissionOutcome(UIViewController* form, QObject* owner);
    ~SubmissionOutcome() override;

    void setWords(const Words& words);
    void setHandOff(HandOff handOff) { m_handOff = std::move(handOff); }

    // Sends the intent through load, unless a submission runs or is looked up (SubmissionDecision).
    void send(const SubmissionIntent& intent, Load load) { m_decision->send(intent, std::move(load)); }
    // The submission's model answered. A form answers results of its own (a changed price)
    // itself and calls answered() for them.
    void answer(const OrderSubmitter* submitter) { m_decision->answer(submitter); }
    void answered() { m_decision->answered(); }

    bool isBusy() const { return m_decision->isBusy(); }
    bool isSending() const { return m_decision->state() == SubmissionDecision::State::Sending; }
    bool isChecking() const { return m_decision->state() == SubmissionDecision::State::Checking; }
    // The form's view or its model went before the answer: what left may have been booked.
    void abandon() { m_decision->abandon(); }
    bool isUnknownPending() const { return m_decision->isUnknownPending(); }
    const SubmissionIntent& intent() const { return m_decision->intent(); }

    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

private:
    void showState(SubmissionDecision::State state);
    void tellFailure(const RequestFailure& failure);
    void alert(const QString& title, const QString& message, int tag, const QStringList& others);
    void showOrders();

    QPointer<UIViewController> m_form;
    // Both outlive the decision: it keeps what is out as it goes, and no look-up answers it once
    // it is gone.
    KeptSubmissionsOnDisk m_kept;
    SubmittedOrderLookup m_lookup;
    std::unique_ptr<SubmissionDecision> m_decision;
    Words m_words;
    HandOff m_handOff;
    // The checking overlay is the form's: hidden again only where this showed it.
    bool m_showsChecking = false;
};
