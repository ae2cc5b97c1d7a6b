#pragma once

#include <QHash>
#include <QString>

#include <any>
#include <functional>

class UINavigationController;
class UIViewController;

// Opens a subsystem's screens from another layer: from the core or a subsystem that may not
// include them, and from the app's home entries, side menu and push codes. A screen opened
// only within its own subsystem is made and pushed where it is opened instead.
//
// Adding an entry:
// - One small struct names the entry and carries its arguments:
//       struct StoreMapEntry {
//           static constexpr const char* kName = "storeMap";
//           QString address;
//           ...
//       };
//   It lives in src/core/flow when its fields are Qt or core types. An argument that is a
//   subsystem's record travels as that subsystem's own shared pointer, and the struct then
//   lives in the record's subsystem, which the opener and the registering subsystem both see.
// - The subsystem that owns the screen registers it in its <Sub>Flows::registerFlows, which
//   the app calls at start:
//       router.registerEntry<StoreMapEntry>([](const StoreMapEntry& store) { ... });
// - The opener fills the struct: router.openEntry(StoreMapEntry{.address = ...}, navigation);
// - Tests stand fakes in its place: FakeFlows::fakeEntries<StoreMapEntry>().
// The flow numbers carry nothing: the home screen's launch points and the advertising
// bridge's business numbers open a subsystem's first screen.
class FlowRouter
{
public:
    using FlowFactory = std::function<UIViewController*()>;
    // Makes the screen from the opener's arguments. It may answer nothing when it opens its
    // screen later by itself (an order is loaded before its screen is pushed).
    template <class Entry> using Factory = std::function<UIViewController*(const Entry& arguments)>;

    // The business numbers of the home entries and the advertising bridge.
    static constexpr int kSelfDriveInquiry = 20;
    static constexpr int kDailyChauffeur = 30;
    static constexpr int kAirportPickUp = 31;
    static constexpr int kAirportDropOff = 32;
    static constexpr int kWeddingCar = 33;
    static constexpr int kOverseasInquiry = 40;

    static FlowRouter& shared();

    // A later registration under the same number or entry replaces the earlier one.
    void registerFlow(int flow, FlowFactory factory);
    template <class Entry> void registerEntry(Factory<Entry> factory)
    {
        registerNamedEntry(QString::fromLatin1(Entry::kName),
            [factory = std::move(factory)](const std::any& arguments) -> UIViewController* {
                // Another struct under the same name opens nothing here.
                const auto* typed = std::any_cast<Entry>(&arguments);
                return typed && factory ? factory(*typed) : nullptr;
            });
    }
    bool hasFlow(int flow) const;
    // Forgets every entry (tests start from nothing).
    void clear();

    // The screen made for the entry; nothing, and a line in the log, for an unknown one.
    UIViewController* makeFlow(int flow) const;
    template <class Entry> UIViewController* makeEntry(const Entry& arguments) const
    {
        return makeNamedEntry(QString::fromLatin1(Entry::kName), std::any(arguments));
    }

    // Makes the screen and pushes it on the stack; answers the pushed screen. Without a stack
    // the screen made is released and nothing is answered.
    UIViewController* openFlow(int flow, UINavigationController* navigation, bool animated = true) const;
    template <class Entry>
    UIViewController* openEntry(const Entry& arguments, UINavigationController* navigation, bool animated = true) const
    {
        return push(makeEntry(arguments), navigation, animated);
    }

private:
    using NamedFactory = std::function<UIViewController*(const std::any& arguments)>;

    void registerNamedEntry(const QString& name, NamedFactory factory);
    UIViewController* makeNamedEntry(const QString& name, const std::any& arguments) const;
    static UIViewController* push(UIViewController* screen, UINavigationController* navigation, bool animated);

    QHash<int, FlowFactory> m_flows;
    QHash<QString, NamedFactory> m_entries;
};
