#pragma once

#include "core/flow/FlowRouter.h"
#include "platform/ui/UIViewController.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Stands for a screen of another subsystem: it keeps the entry it was made for and the
// arguments the opener passed.
class FakeFlowScreen : public UIViewController
{
    Q_OBJECT
public:
    FakeFlowScreen(const QString& entry, const QVariantMap& arguments)
        : m_entry(entry)
        , m_arguments(arguments)
    {
        setTitle(entry);
    }
    QString entry() const { return m_entry; }
    QVariantMap arguments() const { return m_arguments; }

private:
    QString m_entry;
    QVariantMap m_arguments;
};

// Registers fake screens in the flow router for the time of a test and empties the router
// afterwards. Fake screens are named "flow N" or after their entry.
class FakeFlows
{
public:
    FakeFlows() { FlowRouter::shared().clear(); }
    ~FakeFlows() { FlowRouter::shared().clear(); }
    FakeFlows(const FakeFlows&) = delete;
    FakeFlows& operator=(const FakeFlows&) = delete;

    static QString flowName(int flow) { return QStringLiteral("flow %1").arg(flow); }

    void fakeFlows(std::initializer_list<int> flows)
    {
        for (int flow : flows) {
            FlowRouter::shared().registerFlow(
                flow, [this, flow](const QVariantMap& arguments) { return make(flowName(flow), arguments); });
        }
    }
    void fakeEntries(const QStringList& names)
    {
        for (const QString& name : names) {
            FlowRouter::shared().registerEntry(
                name, [this, name](const QVariantMap& arguments) { return make(name, arguments); });
        }
    }

    // Every entry made so far, in order.
    QStringList made;

private:
    UIViewController* make(const QString& name, const QVariantMap& arguments)
    {
        made.append(name);
        return new FakeFlowScreen(name, arguments);
    }
};
