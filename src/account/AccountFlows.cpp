#include "account/AccountFlows.h"

#include "account/InteractViewController.h"
#include "account/MyMovantaV2Controller.h"
#include "core/flow/FlowRouter.h"

void AccountFlows::registerFlows(FlowRouter& router)
{
    router.registerEntry(QString::fromLatin1(FlowRouter::kAccountHome), [](const QVariantMap& arguments) {
        auto* account = new MyMovantaV2Controller;
        account->setWebUrl(arguments.value(QStringLiteral("webUrl")).toString());
        return account;
    });
    router.registerEntry(
        QString::fromLatin1(FlowRouter::kFeedback), [](const QVariantMap&) { return new InteractViewController; });
}
