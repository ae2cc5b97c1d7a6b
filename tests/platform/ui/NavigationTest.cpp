/*
 * Builds navigation stacks and a side panel in a window and checks them mainly through a journal,
 * a list of strings to which the screens append their life-cycle events. The fixture owns the
 * journal and the window; the screens get a pointer to the journal. A typical test shows a stack,
 * empties the journal, makes one change and compares the entries, so order counts as much as
 * content. The fixture turns animations off, so a change is complete when its call returns, but
 * screens taken off the stack are deleted later, from the event loop, and have to be waited for.
 */
#include "JournalScreen.h"
#include "TestSupport.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// The entries become one string with " | " between them, so a single comparison checks content,
// number and order, and a failure prints both sequences.
std::string lines(const QStringList& journal)
{
    return JournalScreen::lines(journal);
}

// A tap at a window point reaches the widget under it, as a finger's would.
void tap(QWidget* window, QPoint point)
{
    // childAt passes over hidden children, so a tap lands on what is really showing at that point.
    QWidget* target = window->childAt(point);
    if (!target)
        target = window;
    // mouseClick wants coordinates local to the widget it is given, so the window point is
    // converted first.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
}

class NavigationTest : public ::testing::Test
{
protected:
    // The setting is shared by the whole process, so the destructor turns it on again for the
    // tests that follow.
    NavigationTest() { UIAnimationSettings::setAnimationsEnabled(false); }
    ~NavigationTest() override { UIAnimationSettings::setAnimationsEnabled(true); }

    // A stack with a root screen, shown in a window; the journal starts empty afterwards.
    UINavigationController* showStack()
    {
        auto* navigation = new UINavigationController(new JournalScreen(QStringLiteral("A"), &journal));
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // Drops the root's own load and appear entries, so that a test sees only what its change
        // causes.
        journal.clear();
        return navigation;
    }

    // Declared before the window and therefore destroyed after it: screens write here even while
    // they are being deleted, so the journal has to outlive them.
    QStringList journal;
    UIWindow window;
};
} // namespace

TEST_F(NavigationTest, RootAppearsWhenTheWindowShows)
{
    auto* navigation = new UINavigationController(new JournalScreen(QStringLiteral("A"), &journal));
    window.setRootViewController(navigation);
    // Handing over the root loads its view at once, but it is not told that it appears while the
    // window is still hidden.
    EXPECT_EQ(lines(journal), "A load");
    window.makeKeyAndVisible();
    EXPECT_EQ(lines(journal), lines(QStringList({"A load", "A willAppear", "A didAppear"})));
}

TEST_F(NavigationTest, PushAndPopTellBothScreensInThePhoneOrder)
{
    UINavigationController* navigation = showStack();
    auto* second = new JournalScreen(QStringLiteral("B"), &journal);
    navigation->pushViewController(second, true);
    // B loads before either screen hears of the change. After that the calls interleave: both
    // "will" entries come first, the leaving screen ahead of the arriving one, then both "did"
    // entries in the same order.
    EXPECT_EQ(lines(journal),
        lines(QStringList({"B load", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"})));
    EXPECT_EQ(navigation->topViewController(), second);
    EXPECT_EQ(second->navigationController(), navigation);
    EXPECT_TRUE(second->view()->isVisible());
    // A screen that lays itself out as it is about to appear sees the size it will have.
    EXPECT_EQ(second->sizeAtWillAppear, QSize(window.width(), window.height() - UINavigationBar::kHeight));

    journal.clear();
    // The popped screen is still alive here, because its deletion waits for the event loop. After
    // the wait below, the pointer must not be used any more.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), second);
    EXPECT_EQ(lines(journal), lines(QStringList({"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"})));
    // The popped screen goes once control returns to the loop.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return journal.contains("B deleted"); }));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // The root cannot be popped: with one screen left the call answers null.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
}

TEST_F(NavigationTest, PopToRootAndReplacingTheStackDropOnlyTheScreensTakenOff)
{
    UINavigationController* navigation = showStack();
    UIViewController* root = navigation->topViewController();
    auto* b = new JournalScreen(QStringLiteral("B"), &journal);
    auto* c = new JournalScreen(QStringLiteral("C"), &journal);
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    journal.clear();
    // The popped screens come back in stack order, the lowest first, and without the root that
    // stays.
    const QList<UIViewController*> popped = navigation->popToRootViewControllerAnimated(false);
    EXPECT_EQ(popped, QList<UIViewController*>({b, c}));
    // Only the top screen takes part in the change; the middle one never appeared.
    EXPECT_EQ(lines(journal), lines(QStringList({"C willDisappear", "A willAppear", "C didDisappear", "A didAppear"})));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return journal.contains("B deleted") && journal.contains("C deleted"); }));

    // A QPointer turns null when its object is deleted, so the check at the end can notice a lost
    // root without touching freed memory.
    QPointer<UIViewController> keptRoot = root;
    auto* d = new JournalScreen(QStringLiteral("D"), &journal);
    // The root is in both the old and the new stack, so it must not be treated as a screen taken
    // off.
    navigation->setViewControllers({root, d}, false);
    EXPECT_EQ(navigation->viewControllers(), QList<UIViewController*>({root, d}));
    // Gives a pending deletion the time to run; without it the root would still be there even if
    // it had been marked for deletion.
    TestSupport::spin(20);
    EXPECT_TRUE(keptRoot);
}

TEST_F(NavigationTest, FadeTransitionEndsAfterItsDuration)
{
    // A transition that takes time is needed here, so this undoes what the fixture's constructor
    // set.
    UIAnimationSettings::setAnimationsEnabled(true);
    UINavigationController* navigation = showStack();
    auto* b = new JournalScreen(QStringLiteral("B"), &journal);
    // A is not in the new list, so it is taken off and deleted, but only after the fade, during
    // which both screens are needed.
    navigation->setViewControllersAnimations({b}, UITransition::fade(0.2));
    EXPECT_TRUE(navigation->isTransitioning());
    EXPECT_FALSE(journal.contains("B didAppear"));
    // The 3000 is only an upper limit; the fade itself takes 0.2 seconds.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return journal.contains("B didAppear"); }, 3000));
    EXPECT_FALSE(navigation->isTransitioning());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return journal.contains("A deleted"); }));

    // A change during a running transition first finishes it.
    auto* c = new JournalScreen(QStringLiteral("C"), &journal);
    // No event loop runs between the push and the pop, so the five-second fade is still under way
    // when the pop arrives.
    navigation->pushViewControllerAnimations(c, UITransition::fade(5));
    navigation->popViewControllerAnimations(UITransition::fade(0));
    EXPECT_EQ(journal.indexOf("C didAppear") < journal.indexOf("C willDisappear"), true);
}

TEST_F(NavigationTest, BarShowsTheTopItemAndHides)
{
    UINavigationController* navigation = showStack();
    auto* b = new JournalScreen(QStringLiteral("B"), &journal);
    auto* left = new QWidget;
    left->resize(40, 30);
    b->navigationItem()->setLeftBarButtonItem(new UIBarButtonItem(left));
    b->setTitle(QStringLiteral("详情"));
    navigation->pushViewController(b, false);
    // The bar adopts the item's widget as its child once the item's screen is on top.
    EXPECT_EQ(left->parentWidget(), navigation->navigationBar());
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(navigation->navigationBar()->topItem(), b->navigationItem());
    // A view's geometry is relative to its parent, so y is 0 with the bar shown as well as hidden.
    // The bar costs 44 of the height: a window 480 high leaves 436, and hiding the bar gives the
    // full 480 back.
    EXPECT_EQ(b->view()->geometry(), QRect(0, 0, 320, window.height() - 44));

    navigation->setNavigationBarHidden(true);
    EXPECT_FALSE(navigation->navigationBar()->isVisible());
    EXPECT_EQ(b->view()->geometry(), QRect(0, 0, 320, window.height()));

    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(left->isVisible());
}

TEST_F(NavigationTest, SidePanelOpensAndATapOnTheCentreClosesIt)
{
    auto* panel = new SidePanelController;
    auto* navigation = new UINavigationController(new JournalScreen(QStringLiteral("A"), &journal));
    panel->setCenterPanel(navigation);
    panel->setLeftPanel(new JournalScreen(QStringLiteral("Menu"), &journal));
    window.setRootViewController(panel);
    window.makeKeyAndVisible();
    EXPECT_TRUE(journal.contains("A didAppear"));
    // Setting the left panel does not make it appear; its screen hears nothing until the panel is
    // opened.
    EXPECT_FALSE(journal.contains("Menu willAppear"));
    journal.clear();

    // A menu-like look for the picture.
    QWidget* menu = panel->leftPanel()->view();
    ViewExt::setBackgroundColor(menu, QColor(53, 55, 60));
    const QStringList entries
        = {QStringLiteral("意见反馈"), QStringLiteral("关于我们"), QStringLiteral("精品软件推荐")};
    // The rows start at y = 20, 70 and 120 and are 50 high, so they follow each other without a
    // gap.
    for (int i = 0; i < entries.size(); ++i) {
        auto* entry = new UILabel(menu);
        entry->setGeometry(15, 20 + i * 50, 220, 50);
        entry->setFont(UIFont::boldSystemFontOfSize(15));
        entry->setTextColor(QColor(182, 182, 182));
        entry->setText(entries[i]);
    }
    navigation->topViewController()->setTitle(QStringLiteral("首页"));

    panel->showLeftPanelAnimated(true);
    EXPECT_EQ(panel->state(), SidePanelController::LeftVisible);
    // Only the menu hears of the opening. The centre screen gets no disappear calls, since a strip
    // of it stays in sight.
    EXPECT_EQ(lines(journal), lines(QStringList({"Menu willAppear", "Menu didAppear"})));
    // The centre slides right until only sideInset of the 320 is left: an inset of 60 would put it
    // at x = 260.
    EXPECT_EQ(navigation->view()->x(), 320 - panel->sideInset());
    EXPECT_TRUE(panel->leftPanel()->view()->isVisible());
    TestSupport::savePicture(&window, QStringLiteral("side_panel_open"));

    journal.clear();
    // The tap has to hit the strip that is left of the centre, which begins at 320 - sideInset; x
    // = 300 does so as long as the inset is at least 20.
    tap(&window, QPoint(300, 200));
    EXPECT_EQ(panel->state(), SidePanelController::CenterVisible);
    EXPECT_EQ(navigation->view()->x(), 0);
    EXPECT_EQ(lines(journal), lines(QStringList({"Menu willDisappear", "Menu didDisappear"})));

    // A tap while closed reaches the screen and changes nothing.
    tap(&window, QPoint(300, 200));
    EXPECT_EQ(panel->state(), SidePanelController::CenterVisible);
}

TEST_F(NavigationTest, AMemoryWarningReachesEveryScreenAndOnlyACoveredOneMayDropItsView)
{
    UINavigationController* navigation = showStack();
    auto* covered = new JournalScreen(QStringLiteral("B"), &journal);
    // B and C both agree to drop their views, so the different outcome comes from one being
    // covered and the other being on top.
    covered->dropsViewUnderPressure = true;
    navigation->pushViewController(covered, false);
    auto* top = new JournalScreen(QStringLiteral("C"), &journal);
    top->dropsViewUnderPressure = true;
    navigation->pushViewController(top, false);
    journal.clear();

    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    // Sorted because the order in which the screens hear the warning is not what is tested. The
    // expected text is therefore alphabetical: "B didUnload" stands before "B willUnload".
    journal.sort();
    EXPECT_EQ(lines(journal), "A warning hidden | B didUnload | B warning hidden | B willUnload | C warning shown");
    // isViewLoaded only asks, whereas view() would load the view again and spoil the check.
    EXPECT_FALSE(covered->isViewLoaded());
    EXPECT_TRUE(top->isViewLoaded());

    // Going back loads the dropped view again, in the stack's page.
    journal.clear();
    navigation->popViewControllerAnimated(false);
    // B has to load again before the change begins, so its load entry comes ahead of C's
    // willDisappear.
    EXPECT_EQ(lines(journal), "B load | C willDisappear | B willAppear | C didDisappear | B didAppear");
    ASSERT_TRUE(covered->isViewLoaded());
    EXPECT_TRUE(covered->view()->isVisible());
    EXPECT_EQ(covered->view()->width(), navigation->view()->width());
}
