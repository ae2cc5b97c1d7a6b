#include "selfdrive_booking/SelfDriveBookingFlows.h"

#include "core/flow/FlowRouter.h"
#include "selfdrive_booking/AvisOrderController.h"
#include "selfdrive_booking/Top1OrderController.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_search/OrderFormEntry.h"

namespace
{
// A form is made only for a record to book; without one the opener gets nothing to push.
template <class Form, class Entry> void registerForm(FlowRouter& router)
{
    router.registerEntry<Entry>([](const Entry& entry) -> UIViewController* {
        return entry.orderDetails ? new Form(entry.orderDetails) : nullptr;
    });
}
} // namespace

void SelfDriveBookingFlows::registerFlows(FlowRouter& router)
{
    registerForm<VelmoraOrderController, VelmoraOrderEntry>(router);
    registerForm<Top1OrderController, Top1OrderEntry>(router);
    registerForm<AvisOrderController, AvisOrderEntry>(router);
}
