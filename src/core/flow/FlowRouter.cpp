/*
 * Keeps two tables of screen factories, one keyed by number and one by entry name, and turns a
 * lookup into a pushed screen. Opening runs in two steps, make and then push, and a null from the
 * first passes through the second unharmed.
 */
#include "core/flow/FlowRouter.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

#include <QtDebug>

FlowRouter& FlowRouter::shared()
{
    static FlowRouter router;
    return router;
}

void FlowRouter::registerFlow(int flow, FlowFactory factory)
{
    m_flows.insert(flow, std::move(factory));
}

void FlowRouter::registerNamedEntry(const QString& name, NamedFactory factory)
{
    m_entries.insert(name, std::move(factory));
}

bool FlowRouter::hasFlow(int flow) const
{
    return m_flows.contains(flow);
}

void FlowRouter::clear()
{
    m_flows.clear();
    m_entries.clear();
}

UIViewController* FlowRouter::makeFlow(int flow) const
{
    const auto found = m_flows.constFind(flow);
    // An empty factory counts as unregistered, since calling an empty std::function throws.
    if (found == m_flows.constEnd() || !*found) {
        qInfo("movanta: no screen is registered for flow %d", flow);
        return nullptr;
    }
    return (*found)();
}

UIViewController* FlowRouter::makeNamedEntry(const QString& name, const std::any& arguments) const
{
    const auto found = m_entries.constFind(name);
    if (found == m_entries.constEnd() || !*found) {
        qInfo("movanta: no screen is registered for \"%s\"", qUtf8Printable(name));
        return nullptr;
    }
    return (*found)(arguments);
}

UIViewController* FlowRouter::openFlow(int flow, UINavigationController* navigation, bool animated) const
{
    return push(makeFlow(flow), navigation, animated);
}

UIViewController* FlowRouter::push(UIViewController* screen, UINavigationController* navigation, bool animated)
{
    // Null covers both an unknown entry and a factory that opens its screen later by itself.
    if (!screen)
        return nullptr;
    if (!navigation) {
        // The screen was just made and no stack takes it over, so it is released here.
        delete screen;
        return nullptr;
    }
    navigation->pushViewController(screen, animated);
    return screen;
}
