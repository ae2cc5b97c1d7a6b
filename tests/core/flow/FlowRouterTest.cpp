/*
 * Checks the router that opens screens from what subsystems registered: flows by number, entries
 * by the argument struct's type. An open call finds the factory, runs it and pushes the resulting
 * screen on the stack passed in, or returns null when there is no factory, no screen or no stack.
 * Fake factories log each screen they build in `flows.made` and keep its arguments for reading
 * back. The router is one shared object, so a test registers what it needs first, and the
 * unknown-entry test holds only if no other test's registrations linger.
 */
#include "core/flow/FlowRouter.h"

#include "FakeFlows.h"
#include "ScreenStackTest.h"

#include "core/flow/AccountHomeEntry.h"
#include "core/flow/StoreMapEntry.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace
{
struct LaterEntry {
    static constexpr const char* kName = "later";
    int number = 0;
};

// Another struct under a name already taken.
struct SameNameEntry {
    // Equal to LaterEntry's name on purpose: a lookup that trusted the name alone would hand this
    // struct to a factory expecting the other.
    static constexpr const char* kName = "later";
    QString text;
};

class FlowRouterTest : public ScreenStackTest
{
protected:
    FakeFlows flows;
    FlowRouter& router = FlowRouter::shared();
};

TEST_F(FlowRouterTest, OpensWhatASubsystemRegisteredWithTheOpenersArguments)
{
    flows.fakeFlows({FlowRouter::kAirportPickUp});
    flows.fakeEntries<AccountHomeEntry>();
    UIViewController* root = navigation->topViewController();

    UIViewController* form = router.openFlow(FlowRouter::kAirportPickUp, navigation, false);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(qobject_cast<FakeFlowScreen*>(form)->entry(), "flow 31");

    UIViewController* account
        = router.openEntry(AccountHomeEntry{.webUrl = QStringLiteral("http://notice.example/1")}, navigation, false);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(navigation->topViewController(), account);
    const auto arguments = qobject_cast<FakeFlowScreen*>(account)->arguments<AccountHomeEntry>();
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->webUrl, "http://notice.example/1");
    // Asking for a struct other than the one passed gives an empty result, not the stored bytes
    // read as the wrong type.
    EXPECT_FALSE(qobject_cast<FakeFlowScreen*>(account)->arguments<StoreMapEntry>());
    EXPECT_EQ(flows.made, QStringList({"flow 31", "accountHome"}));

    navigation->popToViewController(root, false);
}

TEST_F(FlowRouterTest, AnUnknownEntryOpensNothing)
{
    flows.fakeFlows({FlowRouter::kAirportPickUp});
    UIViewController* root = navigation->topViewController();

    EXPECT_EQ(router.openFlow(35, navigation, false), nullptr);
    EXPECT_EQ(router.openEntry(StoreMapEntry{}, navigation, false), nullptr);
    EXPECT_EQ(router.makeEntry(AccountHomeEntry{}), nullptr);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(flows.made.isEmpty());
    EXPECT_FALSE(router.hasFlow(35));
    EXPECT_TRUE(router.hasFlow(FlowRouter::kAirportPickUp));
}

TEST_F(FlowRouterTest, AScreenMadeWithoutAStackIsReleased)
{
    flows.fakeFlows({FlowRouter::kWeddingCar});
    QPointer<UIViewController> made;
    // Replaces the fake just registered for this flow, so that the test holds a weak pointer to
    // the screen. The lambda refers to a local and may run only while this test does.
    router.registerFlow(FlowRouter::kWeddingCar, [&made] {
        made = new FakeFlowScreen(QStringLiteral("wedding"));
        return made.data();
    });
    EXPECT_EQ(router.openFlow(FlowRouter::kWeddingCar, nullptr), nullptr);
    // No event loop runs between the call and this check, so the router must delete the unowned
    // screen at once.
    EXPECT_TRUE(made.isNull());
}

TEST_F(FlowRouterTest, AFactoryThatOpensLaterPushesNothingAndALaterRegistrationReplaces)
{
    QList<int> asked;
    router.registerEntry<LaterEntry>([&asked](const LaterEntry& later) {
        asked << later.number;
        // A null result is legal and means nothing to push now. The cast gives the lambda a screen
        // pointer as its return type instead of nullptr_t.
        return static_cast<UIViewController*>(nullptr);
    });
    UIViewController* root = navigation->topViewController();
    EXPECT_EQ(router.openEntry(LaterEntry{.number = 7}, navigation), nullptr);
    EXPECT_EQ(asked, QList<int>{7});
    EXPECT_EQ(navigation->topViewController(), root);
    // The factory never gets another struct's arguments.
    EXPECT_EQ(router.openEntry(SameNameEntry{.text = QStringLiteral("7")}, navigation), nullptr);
    EXPECT_EQ(asked, QList<int>{7});

    // Registering the same struct again replaces the factory: number 8 reaches the fake, and
    // `asked` stays at 7.
    flows.fakeEntries<LaterEntry>();
    router.openEntry(LaterEntry{.number = 8}, navigation, false);
    EXPECT_EQ(asked, QList<int>{7});
    EXPECT_EQ(flows.made, QStringList({"later"}));
    navigation->popToViewController(root, false);
}
} // namespace
