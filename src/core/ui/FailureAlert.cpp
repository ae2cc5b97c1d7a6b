/*
 * Turns a request failure into an alert: its kind chooses the title, message and extra buttons,
 * and the alert is tagged before it is shown and returned.
 */
#include "core/ui/FailureAlert.h"

#include "core/model/ReplyEnvelope.h"
#include "platform/ui/UIAlertView.h"

UIAlertView* FailureAlert::show(
    const RequestFailure& failure, const Words& words, UIAlertViewDelegate* delegate, int tag)
{
    QString title = words.title;
    QString message = failure.text();
    QStringList others;
    switch (failure.kind()) {
    case RequestFailure::Kind::Refused:
        others = words.refusalButtons;
        break;
    case RequestFailure::Kind::WithoutTls:
        break;
    case RequestFailure::Kind::Failed:
        if (words.network) {
            title = kNetworkTitle;
            message = kNetworkMessage;
        }
        if (words.retry)
            others = {kRetry};
        break;
    }
    // A title alone has words; an alert with neither gets the fallback's.
    if (title.isEmpty() && message.trimmed().isEmpty())
        message = ReplyEnvelope::fallbackText();
    // With retry set, button 0 is words.cancel and button 1 is "重试". With no extra buttons
    // words.cancel is ignored and "好" stands alone.
    auto* alert = new UIAlertView(title, message, delegate, others.isEmpty() ? kOk : words.cancel, others);
    alert->setTag(tag);
    alert->show();
    return alert;
}
