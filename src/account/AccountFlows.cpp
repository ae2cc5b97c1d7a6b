/*
 * Tells the router how to build two account screens from their entries: the account page, given
 * its entry's web address before it is handed back, and the feedback page.
 */
#include "account/AccountFlows.h"

#include "account/InteractViewController.h"
#include "account/MyMovantaV2Controller.h"
#include "core/flow/AccountHomeEntry.h"
#include "core/flow/FeedbackEntry.h"
#include "core/flow/FlowRouter.h"

void AccountFlows::registerFlows(FlowRouter& router)
{
    router.registerEntry<AccountHomeEntry>([](const AccountHomeEntry& entry) {
        auto* account = new MyMovantaV2Controller;
        account->setWebUrl(entry.webUrl);
        return account;
    });
    router.registerEntry<FeedbackEntry>([](const FeedbackEntry&) { return new InteractViewController; });
}
