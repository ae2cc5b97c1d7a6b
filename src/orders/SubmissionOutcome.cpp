/*
 * Turns the signals of a submission decision into what the user sees on an order form: an overlay
 * while the order is looked up, alerts for what went wrong or stayed open, and the hand-off of a
 * booked order. The user's answers come back through alertViewClickedButtonAtIndex, where the
 * alert's tag tells which question was asked, and go on to the decision as retry or
 * answerQuestion. The form is held weakly and may go before this object.
 */
#include "orders/SubmissionOutcome.h"

#include "core/model/RequestFailure.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MyOrdersController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

SubmissionOutcome::SubmissionOutcome(UIViewController* form, QObject* owner)
    : QObject(owner)
    , m_form(form)
    , m_decision(std::make_unique<SubmissionDecision>(
          m_kept, [this](const SubmissionIntent& intent, SubmissionDecision::Found found) {
              m_lookup.lookUp(intent, std::move(found));
          }))
{
    connect(m_decision.get(), &SubmissionDecision::stateChanged, this, &SubmissionOutcome::showState);
    connect(m_decision.get(), &SubmissionDecision::handedOff, this, [this](const QString& orderNo) {
        if (m_handOff)
            m_handOff(orderNo);
    });
    connect(m_decision.get(), &SubmissionDecision::refused, this,
        [this](const QString& words) { alert(m_words.refusedTitle, words, 0, {}); });
    connect(m_decision.get(), &SubmissionDecision::notSent, this, &SubmissionOutcome::tellFailure);
    connect(m_decision.get(), &SubmissionDecision::unknown, this,
        [this] { alert(kUnknownTitle, kUnknownMessage, kUnknownAlertTag, {QStringLiteral("好")}); });
    connect(m_decision.get(), &SubmissionDecision::askedToSendAgain, this,
        [this] { alert(QString(), kSendAgainQuestion, kSendAgainAlertTag, {kSendAgain}); });
    // The form's look-up and alerts go with it; what it sent stays kept.
    if (form)
        connect(form, &QObject::destroyed, this, [this] {
            m_lookup.cancel();
            m_decision->leave();
        });
}

// Qt drops the connections to this object only in ~QObject, after the members are gone. m_words
// and m_handOff are destroyed before m_decision, so a signal it sent while going would reach dead
// members.
SubmissionOutcome::~SubmissionOutcome()
{
    // What the decision still does as it goes (keeping what is out) has nobody left to show it.
    m_decision->disconnect(this);
}

void SubmissionOutcome::setWords(const Words& words)
{
    m_words = words;
    m_decision->setFailureWords(words.failedMessage);
}

void SubmissionOutcome::showState(SubmissionDecision::State state)
{
    if (state == SubmissionDecision::State::Checking) {
        m_showsChecking = true;
        if (m_form)
            ViewControllerExt::showIndicatorFullScreen(m_form, kCheckingText);
        return;
    }
    // The exchange clears the flag even when the form is gone. Only the first state after Checking
    // gets past here, so an overlay the form put up for its own waits is not hidden.
    if (!std::exchange(m_showsChecking, false) || !m_form)
        return;
    ViewControllerExt::hideIndicator(m_form);
    // The form's later waits (its next submission) must not say it is still checking.
    if (IndicatorView* overlay = ViewControllerExt::existingIndicatorView(m_form))
        overlay->setText(QString());
}

void SubmissionOutcome::tellFailure(const RequestFailure& failure)
{
    FailureAlert::show(failure, {.title = m_words.failedTitle, .network = m_words.retry, .retry = m_words.retry}, this,
        kRetryAlertTag);
}

void SubmissionOutcome::alert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    // The unknown alert's first button is "查看订单"; every other alert's is "取消" or "好".
    const QString first = tag == kUnknownAlertTag ? kShowOrders
        : others.isEmpty()                        ? QStringLiteral("好")
                                                  : QStringLiteral("取消");
    // Tag 0 marks an alert that only informs, so it gets no delegate.
    auto* shown = new UIAlertView(title, message, tag != 0 ? this : nullptr, first, others);
    shown->setTag(tag);
    shown->show();
}

void SubmissionOutcome::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // The first button has index 0 and the others follow, so "查看订单" is 0 while "重试" and "再次提交" are
    // 1.
    switch (alertView->tag()) {
    case kUnknownAlertTag:
        if (buttonIndex == 0)
            showOrders();
        return;
    case kRetryAlertTag:
        if (buttonIndex == 1)
            m_decision->retry();
        return;
    case kSendAgainAlertTag:
        // A no counts here as well: the decision is told false, whereas a declined retry is
        // dropped.
        m_decision->answerQuestion(buttonIndex == 1);
        return;
    default:
        return;
    }
}

void SubmissionOutcome::showOrders()
{
    UINavigationController* navigation = m_form ? m_form->navigationController() : nullptr;
    if (navigation)
        navigation->pushViewController(new MyOrdersController, true);
}
