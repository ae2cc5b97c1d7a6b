#include "orders/SubmissionOutcome.h"

#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MyOrdersController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

SubmissionOutcome::SubmissionOutcome(UIViewController* form)
    : QObject(form)
    , m_form(form)
{
}

SubmissionOutcome::~SubmissionOutcome() = default;

void SubmissionOutcome::send(const std::function<void()>& submit)
{
    if (m_checking || !submit)
        return;
    if (!m_unknownPending) {
        m_lookup.setSubmittedAt(QDateTime::currentDateTimeUtc());
        submit();
        return;
    }
    m_waitingSubmit = submit;
    auto* alert = new UIAlertView(QString(), kSendAgainQuestion, this, QStringLiteral("取消"), {kSendAgain});
    alert->setTag(kSendAgainAlertTag);
    alert->show();
}

void SubmissionOutcome::settleDomestic(const QString& telephone, SubmittedOrderLookup::DomesticMatch match, Found found)
{
    beginChecking();
    m_lookup.lookUpDomestic(telephone, std::move(match), settledWith(std::move(found)));
}

void SubmissionOutcome::settleOverseas(SubmittedOrderLookup::OverseasMatch match, Found found)
{
    beginChecking();
    m_lookup.lookUpOverseas(std::move(match), settledWith(std::move(found)));
}

void SubmissionOutcome::beginChecking()
{
    m_checking = true;
    if (m_form)
        ViewControllerExt::showIndicatorFullScreen(m_form, kCheckingText);
}

SubmittedOrderLookup::Settled SubmissionOutcome::settledWith(Found found)
{
    return [this, found = std::move(found)](const QString& orderNo) {
        m_checking = false;
        if (m_form) {
            ViewControllerExt::hideIndicator(m_form);
            // The form's later waits (its next submission) must not say it is still checking.
            if (IndicatorView* overlay = ViewControllerExt::existingIndicatorView(m_form))
                overlay->setText(QString());
        }
        if (!orderNo.isEmpty()) {
            m_unknownPending = false;
            if (found)
                found(orderNo);
            return;
        }
        m_unknownPending = true;
        auto* alert = new UIAlertView(kUnknownTitle, kUnknownMessage, this, kShowOrders, {QStringLiteral("好")});
        alert->setTag(kUnknownAlertTag);
        alert->show();
    };
}

void SubmissionOutcome::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    if (alertView->tag() == kUnknownAlertTag) {
        if (buttonIndex == 0)
            showOrders();
        return;
    }
    if (alertView->tag() == kSendAgainAlertTag) {
        std::function<void()> submit = std::move(m_waitingSubmit);
        m_waitingSubmit = nullptr;
        if (buttonIndex != 1 || !submit)
            return;
        m_unknownPending = false;
        m_lookup.setSubmittedAt(QDateTime::currentDateTimeUtc());
        submit();
    }
}

void SubmissionOutcome::showOrders()
{
    UINavigationController* navigation = m_form ? m_form->navigationController() : nullptr;
    if (navigation)
        navigation->pushViewController(new MyOrdersController, true);
}
