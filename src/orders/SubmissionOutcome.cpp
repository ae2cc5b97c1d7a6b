#include "orders/SubmissionOutcome.h"

#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MyOrdersController.h"
#include "orders/models/PendingSubmissions.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

SubmissionOutcome::SubmissionOutcome(UIViewController* form, QObject* owner)
    : QObject(owner)
    , m_form(form)
{
    // The form's look-up and alerts go with it; what it sent stays kept.
    if (form)
        connect(form, &QObject::destroyed, this, [this] {
            m_lookup.cancel();
            m_checking = false;
            abandon();
        });
}

SubmissionOutcome::~SubmissionOutcome()
{
    // A form that goes with its submission still out leaves an order that may exist.
    abandon();
}

void SubmissionOutcome::send(const SubmissionIntent& intent, Load load)
{
    if (isBusy() || !load)
        return;
    const std::optional<SubmissionIntent> kept = PendingSubmissions::unknownLike(intent);
    if (!kept) {
        go(intent, load);
        return;
    }
    // The same booking may already exist: found, it is handed off and nothing is sent.
    lookUp(*kept, [this, keptIntent = *kept, intent, load](const QString&) {
        m_askedKept = keptIntent;
        m_askedIntent = intent;
        m_askedLoad = load;
        alert(QString(), kSendAgainQuestion, kSendAgainAlertTag, {kSendAgain});
    });
}

void SubmissionOutcome::go(const SubmissionIntent& intent, const Load& load)
{
    m_intent = intent;
    // What the app knew before this left: none of it can be this booking.
    m_intent.knownOrders = PendingSubmissions::knownOrders();
    m_intent.sentAt = QDateTime::currentDateTimeUtc();
    m_load = load;
    // Written down before it leaves, and cleared only once the answer is read: an app killed
    // with it out leaves it kept, and the next submission of it looks it up and asks.
    PendingSubmissions::keepUnknown(m_intent);
    m_sending = true;
    if (!load()) {
        m_sending = false;
        PendingSubmissions::settle(m_intent);
    }
}

void SubmissionOutcome::answer(const MVTModel* model, int resultCode, const QString& orderNo, const QString& refusal)
{
    m_sending = false;
    // A lost answer, or a success without the number the order opens by: the service may hold
    // the order, so it stays kept and is looked up, never told as failed or offered again.
    if ((model && model->isOutcomeUnknown()) || (resultCode == MVTResult::Success && orderNo.isEmpty())) {
        PendingSubmissions::keepUnknown(m_intent);
        lookUp(m_intent, [this](const QString&) { tellUnknown(); });
        return;
    }
    if (resultCode == MVTResult::Success) {
        handOff(m_intent, orderNo);
        return;
    }
    // Refused in words, or provably never sent: no order can exist.
    PendingSubmissions::settle(m_intent);
    if (resultCode == MVTResult::Refused) {
        alert(m_words.refusedTitle, ReplyEnvelope::alertText(refusal), 0, {});
        return;
    }
    tellFailure(model);
}

void SubmissionOutcome::answered()
{
    // The form read the answer (a changed price): nothing was booked.
    m_sending = false;
    PendingSubmissions::settle(m_intent);
}

void SubmissionOutcome::tellFailure(const MVTModel* model)
{
    // Nothing left: no order can exist, so nothing is looked up and nothing asks after.
    FailureAlert::show(RequestFailure::failed(model, m_words.failedMessage),
        {.title = m_words.failedTitle, .network = m_words.retry, .retry = m_words.retry}, this, kRetryAlertTag);
}

void SubmissionOutcome::lookUp(const SubmissionIntent& intent, std::function<void(const QString&)> notFound)
{
    beginChecking();
    m_lookup.lookUp(intent, [this, intent, notFound = std::move(notFound)](const QString& orderNo) {
        endChecking();
        if (!orderNo.isEmpty()) {
            handOff(intent, orderNo);
            return;
        }
        notFound(orderNo);
    });
}

void SubmissionOutcome::handOff(const SubmissionIntent& intent, const QString& orderNo)
{
    PendingSubmissions::settle(intent);
    // Handed to the user: a later look-up never takes it for another submission.
    PendingSubmissions::noteOrder(orderNo);
    if (m_handOff)
        m_handOff(orderNo);
}

void SubmissionOutcome::beginChecking()
{
    m_checking = true;
    if (m_form)
        ViewControllerExt::showIndicatorFullScreen(m_form, kCheckingText);
}

void SubmissionOutcome::endChecking()
{
    m_checking = false;
    if (!m_form)
        return;
    ViewControllerExt::hideIndicator(m_form);
    // The form's later waits (its next submission) must not say it is still checking.
    if (IndicatorView* overlay = ViewControllerExt::existingIndicatorView(m_form))
        overlay->setText(QString());
}

void SubmissionOutcome::tellUnknown()
{
    alert(kUnknownTitle, kUnknownMessage, kUnknownAlertTag, {QStringLiteral("好")});
}

void SubmissionOutcome::alert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    // The unknown alert's first button is "查看订单"; every other alert's is "取消" or "好".
    const QString first = tag == kUnknownAlertTag ? kShowOrders
        : others.isEmpty()                        ? QStringLiteral("好")
        : tag == kRetryAlertTag                   ? QStringLiteral("好")
                                                  : QStringLiteral("取消");
    auto* shown = new UIAlertView(title, message, tag != 0 ? this : nullptr, first, others);
    shown->setTag(tag);
    shown->show();
}

void SubmissionOutcome::abandon()
{
    if (!m_sending)
        return;
    m_sending = false;
    PendingSubmissions::keepUnknown(m_intent);
}

bool SubmissionOutcome::isUnknownPending() const
{
    return !m_intent.isEmpty() && PendingSubmissions::unknownLike(m_intent).has_value();
}

void SubmissionOutcome::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    switch (alertView->tag()) {
    case kUnknownAlertTag:
        if (buttonIndex == 0)
            showOrders();
        return;
    case kRetryAlertTag:
        if (buttonIndex == 1 && m_load)
            send(m_intent, m_load);
        return;
    case kSendAgainAlertTag: {
        const SubmissionIntent kept = std::move(m_askedKept);
        const SubmissionIntent intent = std::move(m_askedIntent);
        const Load load = std::move(m_askedLoad);
        m_askedKept = SubmissionIntent();
        m_askedIntent = SubmissionIntent();
        m_askedLoad = nullptr;
        if (buttonIndex != 1 || !load || isBusy())
            return;
        // Sent again on the user's word: the earlier one is no longer asked about.
        PendingSubmissions::settle(kept);
        go(intent, load);
        return;
    }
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
