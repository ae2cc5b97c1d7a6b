#include "places/PlacesFlows.h"

#include "core/flow/FlowRouter.h"
#include "places/maps/StoreGoogleMapController.h"
#include "places/maps/StoreMapController.h"

namespace
{
QString text(const QVariantMap& arguments, const char* key)
{
    return arguments.value(QLatin1String(key)).toString();
}
} // namespace

void PlacesFlows::registerFlows(FlowRouter& router)
{
    // The store views of the booking summaries, the booking reminder and the overseas steps
    // open their store's map through these.
    router.registerEntry(QLatin1String(FlowRouter::kStoreMap), [](const QVariantMap& arguments) -> UIViewController* {
        auto* screen = new StoreMapController;
        screen->setQueryString(text(arguments, "address"), text(arguments, "name"), text(arguments, "x"),
            text(arguments, "y"), text(arguments, "city"));
        return screen;
    });
    router.registerEntry(
        QLatin1String(FlowRouter::kStoreSystemMap), [](const QVariantMap& arguments) -> UIViewController* {
            auto* screen = new StoreGoogleMapController;
            screen->setQueryString(text(arguments, "address"), text(arguments, "name"));
            return screen;
        });
}
