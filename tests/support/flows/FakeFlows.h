#pragma once

#include "core/flow/FlowRouter.h"
#include "platform/ui/UIViewController.h"

#include <QString>
#include <QStringList>

#include <any>
#include <optional>

// Stands for a screen of another subsystem: it keeps the entry it was made for and the
// arguments the opener passed.
class FakeFlowScreen : public UIViewController
{
    Q_OBJECT
public:
    explicit FakeFlowScreen(const QString& entry, std::any arguments = {})
        : m_entry(entry)
        , m_arguments(std::move(arguments))
    {
        setTitle(entry);
    }
    QString entry() const { return m_entry; }
    // The opener's arguments; nothing when the screen was made for another entry.
    template <class Entry> std::optional<Entry> arguments() const
    {
        if (const auto* typed = std::any_cast<Entry>(&m_arguments))
            return *typed;
        return std::nullopt;
    }

private:
    QString m_entry;
    std::any m_arguments;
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
        for (int flow : flows)
            FlowRouter::shared().registerFlow(flow, [this, flow] { return make(flowName(flow), {}); });
    }
    template <class... Entries> void fakeEntries() { (fakeEntry<Entries>(), ...); }

    // Every entry made so far, in order.
    QStringList made;

private:
    template <class Entry> void fakeEntry()
    {
        FlowRouter::shared().registerEntry<Entry>(
            [this](const Entry& arguments) { return make(QString::fromLatin1(Entry::kName), arguments); });
    }
    UIViewController* make(const QString& name, std::any arguments)
    {
        made.append(name);
        return new FakeFlowScreen(name, std::move(arguments));
    }
};
