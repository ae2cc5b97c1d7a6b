#include "orders/OrdersFlows.h"

#include "core/flow/FlowRouter.h"
#include "orders/GotoOrderVC.h"

void OrdersFlows::registerFlows(FlowRouter& router)
{
    // The opener pushes the order's screen itself once the order has loaded.
    router.registerEntry(QString::fromLatin1(FlowRouter::kOrderByNumber), [](const QVariantMap& arguments) {
        GotoOrderVC::gotoVC(arguments.value(QStringLiteral("sn")).toString());
        return static_cast<UIViewController*>(nullptr);
    });
}
