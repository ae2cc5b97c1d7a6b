#pragma once

#include "orders/models/SubmissionIntent.h"
#include "orders/models/SubmittedOrderLookup.h"
#include "platform/ui/UIAlertViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class MVTModel;
class UIAlertView;
class UIViewController;

// The one way an order form submits. One tap must book once: the form gives what it books (its
// intent), how to send it and what to do with the booked order; this does the rest. A second tap
// while one runs or is looked up sends nothing. The intent is kept on disk before it leaves and
// cleared once its answer is read. A submission whose answer was lost (or that succeeded without
// its order number) is never told as failed, since the service may have booked it: it stays kept,
// the form keeps its overlay ("正在确认订单状态..."), and the order is looked up and handed off when the
// list shows it; otherwise the user is told the outcome is unknown. Any later submission of the
// same intent, from this form or another, after a restart too, is looked up again and then asked
// about. One that provably never left is told so (the TLS text, or the form's failure words with
// "重试"); a refusal in the service's words.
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
    // Sends the submission; false when it could not (its model is gone): nothing runs then.
    using Load = std::function<bool()>;
    // The booked order, from the reply or from the look-up.
    using HandOff = std::function<void(const QString& orderNo)>;

    // The form shows the overlay and alerts; the owner deletes this.
    SubmissionOutcome(UIViewController* form, QObject* owner);
    ~SubmissionOutcome() override;

    void setWords(const Words& words) { m_words = words; }
    void setHandOff(HandOff handOff) { m_handOff = std::move(handOff); }

    // Sends the intent through load, unless a submission runs or is looked up. Where an earlier
    // submission of the same intent stayed unknown, it is looked up first (found: handed off,
    // nothing sent) and then the user is asked before a second one leaves.
    void send(const SubmissionIntent& intent, Load load);
    // The submission's model answered with its result; the booked order's number on success,
    // the service's words on a refusal. A form answers results of its own (a changed price)
    // itself and calls answered() for them.
    void answer(const MVTModel* model, int resultCode, const QString& orderNo, const QString& refusal);
    // The model answered something the form reads itself (a changed price, nothing booked): the
    // submission no longer runs.
    void answered();

    bool isBusy() const { return m_sending || m_checking; }
    bool isSending() const { return m_sending; }
    bool isChecking() const { return m_checking; }
    // The form's view or its model went before the answer: what left may have been booked.
    void abandon();
    // An earlier submission of the last intent stayed unknown: the next one asks first.
    bool isUnknownPending() const;
    const SubmissionIntent& intent() const { return m_intent; }

    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

private:
    void go(const SubmissionIntent& intent, const Load& load);
    void beginChecking();
    void endChecking();
    void lookUp(const SubmissionIntent& intent, std::function<void(const QString& orderNo)> notFound);
    void handOff(const SubmissionIntent& intent, const QString& orderNo);
    void tellUnknown();
    void tellFailure(const MVTModel* model);
    void alert(const QString& title, const QString& message, int tag, const QStringList& others);
    void showOrders();

    QPointer<UIViewController> m_form;
    SubmittedOrderLookup m_lookup;
    Words m_words;
    HandOff m_handOff;
    SubmissionIntent m_intent;
    Load m_load;
    // Waiting for the user's "再次提交": the kept unknown submission, and what would be sent.
    SubmissionIntent m_askedKept;
    SubmissionIntent m_askedIntent;
    Load m_askedLoad;
    bool m_sending = false;
    bool m_checking = false;
};
