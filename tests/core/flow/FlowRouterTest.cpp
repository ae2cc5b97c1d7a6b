#include "FakeFlows.h"
#include "ScreenStackTest.h"

#include "core/flow/FlowRouter.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace
{
class FlowRouterTest : public ScreenStackTest
{
protected:
    FakeFlows flows;
    FlowRouter& router = FlowRouter::shared();
};

TEST_F(FlowRouterTest, OpensWhatASubsystemRegisteredWithTheOpenersArguments)
{
    flows.fakeFlows({FlowRouter::kAirportPickUp});
    flows.fakeEntries({QString::fromLatin1(FlowRouter::kAccountHome)});
    UIViewController* root = navigation->topViewController();

    UIViewController* form = router.openFlow(FlowRouter::kAirportPickUp, navigation, {}, false);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(qobject_cast<FakeFlowScreen*>(form)->entry(), "flow 31");

    UIViewController* account = router.openEntry(QString::fromLatin1(FlowRouter::kAccountHome), navigation,
        {{QStringLiteral("webUrl"), QStringLiteral("http://notice.example/1")}}, false);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(navigation->topViewController(), account);
    EXPECT_EQ(qobject_cast<FakeFlowScreen*>(account)->arguments().value("webUrl"), "http://notice.example/1");
    EXPECT_EQ(flows.made, QStringList({"flow 31", "accountHome"}));

    navigation->popToViewController(root, false);
}

TEST_F(FlowRouterTest, AnUnknownEntryOpensNothing)
{
    flows.fakeFlows({FlowRouter::kAirportPickUp});
    UIViewController* root = navigation->topViewController();

    EXPECT_EQ(router.openFlow(35, navigation, {}, false), nullptr);
    EXPECT_EQ(router.openEntry(QStringLiteral("noSuchScreen"), navigation, {}, false), nullptr);
    EXPECT_EQ(router.makeEntry(QString()), nullptr);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(flows.made.isEmpty());
    EXPECT_FALSE(router.hasFlow(35));
    EXPECT_TRUE(router.hasFlow(FlowRouter::kAirportPickUp));
}

TEST_F(FlowRouterTest, AScreenMadeWithoutAStackIsReleased)
{
    flows.fakeFlows({FlowRouter::kWeddingCar});
    QPointer<UIViewController> made;
    router.registerFlow(FlowRouter::kWeddingCar, [&made](const QVariantMap& arguments) {
        made = new FakeFlowScreen(QStringLiteral("wedding"), arguments);
        return made.data();
    });
    EXPECT_EQ(router.openFlow(FlowRouter::kWeddingCar, nullptr), nullptr);
    EXPECT_TRUE(made.isNull());
}

TEST_F(FlowRouterTest, AFactoryThatOpensLaterPushesNothingAndALaterRegistrationReplaces)
{
    int asked = 0;
    router.registerEntry(QStringLiteral("later"), [&asked](const QVariantMap&) {
        ++asked;
        return static_cast<UIViewController*>(nullptr);
    });
    UIViewController* root = navigation->topViewController();
    EXPECT_EQ(router.openEntry(QStringLiteral("later"), navigation), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(navigation->topViewController(), root);

    flows.fakeEntries({QStringLiteral("later")});
    router.openEntry(QStringLiteral("later"), navigation, {}, false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(flows.made, QStringList({"later"}));
    navigation->popToViewController(root, false);
}
} // namespace
