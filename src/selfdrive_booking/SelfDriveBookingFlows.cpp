#include "selfdrive_booking/SelfDriveBookingFlows.h"

#include "core/flow/FlowRouter.h"
#include "selfdrive_booking/AvisOrderController.h"
#include "selfdrive_booking/Top1OrderController.h"
#include "selfdrive_booking/VelmoraOrderController.h"

namespace
{
// A form is made only for a record to book; without one the opener gets nothing to push.
template <class Form> FlowRouter::Factory formFactory()
{
    return [](const QVariantMap& arguments) -> UIViewController* {
        const auto details = arguments.value(QStringLiteral("orderDetails")).value<std::shared_ptr<OrderDetails>>();
        return details ? new Form(details) : nullptr;
    };
}
} // namespace

void SelfDriveBookingFlows::registerFlows(FlowRouter& router)
{
    router.registerEntry(QLatin1String(FlowRouter::kVelmoraOrder), formFactory<VelmoraOrderController>());
    router.registerEntry(QLatin1String(FlowRouter::kTop1Order), formFactory<Top1OrderController>());
    router.registerEntry(QLatin1String(FlowRouter::kAvisOrder), formFactory<AvisOrderController>());
}
