#include "core/flow/FlowRouter.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

#include <QtDebug>

const char* const FlowRouter::kAccountHome = "accountHome";
const char* const FlowRouter::kFeedback = "feedback";
const char* const FlowRouter::kOverseasPartners = "overseasPartners";
const char* const FlowRouter::kOrderByNumber = "orderByNumber";
const char* const FlowRouter::kSelfDriveQuotes = "PriceViewController";
const char* const FlowRouter::kResultMap = "SearchListMapModelController";
const char* const FlowRouter::kVelmoraOrder = "VelmoraOrderController";
const char* const FlowRouter::kTop1Order = "Top1OrderController";
const char* const FlowRouter::kAvisOrder = "AvisOrderController";
const char* const FlowRouter::kStoreMap = "storeMap";
const char* const FlowRouter::kStoreSystemMap = "storeSystemMap";
const char* const FlowRouter::kCarPictures = "carPictures";

FlowRouter& FlowRouter::shared()
{
    static FlowRouter router;
    return router;
}

void FlowRouter::registerFlow(int flow, Factory factory)
{
    m_flows.insert(flow, std::move(factory));
}

void FlowRouter::registerEntry(const QString& name, Factory factory)
{
    m_entries.insert(name, std::move(factory));
}

bool FlowRouter::hasFlow(int flow) const
{
    return m_flows.contains(flow);
}

bool FlowRouter::hasEntry(const QString& name) const
{
    return m_entries.contains(name);
}

void FlowRouter::clear()
{
    m_flows.clear();
    m_entries.clear();
}

UIViewController* FlowRouter::makeFlow(int flow, const QVariantMap& arguments) const
{
    const auto found = m_flows.constFind(flow);
    if (found == m_flows.constEnd() || !*found) {
        qInfo("movanta: no screen is registered for flow %d", flow);
        return nullptr;
    }
    return (*found)(arguments);
}

UIViewController* FlowRouter::makeEntry(const QString& name, const QVariantMap& arguments) const
{
    const auto found = m_entries.constFind(name);
    if (found == m_entries.constEnd() || !*found) {
        qInfo("movanta: no screen is registered for \"%s\"", qUtf8Printable(name));
        return nullptr;
    }
    return (*found)(arguments);
}

UIViewController* FlowRouter::openFlow(
    int flow, UINavigationController* navigation, const QVariantMap& arguments, bool animated) const
{
    return push(makeFlow(flow, arguments), navigation, animated);
}

UIViewController* FlowRouter::openEntry(
    const QString& name, UINavigationController* navigation, const QVariantMap& arguments, bool animated) const
{
    return push(makeEntry(name, arguments), navigation, animated);
}

UIViewController* FlowRouter::push(UIViewController* screen, UINavigationController* navigation, bool animated)
{
    if (!screen)
        return nullptr;
    if (!navigation) {
        delete screen;
        return nullptr;
    }
    navigation->pushViewController(screen, animated);
    return screen;
}
