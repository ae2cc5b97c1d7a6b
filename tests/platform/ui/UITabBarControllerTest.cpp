/*
 * Watches a tab controller through a shared journal, into which its screens write as they load,
 * appear, disappear and are deleted. The helpers make the screens and put the controller at the
 * root of a shown window; a test then switches or replaces screens and compares the journal with
 * the expected order of lines. Since the journal keeps growing, it has to be cleared before a step
 * whose own lines are to be compared.
 */
#include "platform/ui/UITabBarController.h"

#include "JournalScreen.h"
#include "TestSupport.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
class UITabBarControllerTest : public ::testing::Test
{
protected:
    // Screens named A, B, C... titled with their names.
    QList<UIViewController*> screens(const QString& names)
    {
        QList<UIViewController*> result;
        for (QChar name : names) {
            auto* screen = new JournalScreen(name, &journal);
            screen->setTitle(name);
            result.append(screen);
        }
        return result;
    }

    // A tab screen over A, B and C as the window's shown root; the journal starts empty afterwards.
    UITabBarController* showTabs()
    {
        auto* tabs = new UITabBarController;
        tabs->setViewControllers(screens(QStringLiteral("ABC")));
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
        journal.clear();
        return tabs;
    }

    // Declared before the window so that it is destroyed after it: the screens hold a pointer to
    // it and write to it even while being deleted.
    QStringList journal;
    UIWindow window;
};

TEST_F(UITabBarControllerTest, OnlyTheSelectedScreenLoadsAndAppearsWithTheTabScreen)
{
    auto* tabs = new UITabBarController;
    const QList<UIViewController*> children = screens(QStringLiteral("AB"));
    tabs->setViewControllers(children);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->selectedViewController(), children[0]);
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    EXPECT_EQ(JournalScreen::lines(journal), JournalScreen::lines({"A load", "A willAppear", "A didAppear"}));
    // Views are made lazily, so B must stay unloaded until it is chosen.
    EXPECT_FALSE(children[1]->isViewLoaded());
    for (UIViewController* child : children)
        EXPECT_EQ(child->parent(), tabs);
}

TEST_F(UITabBarControllerTest, SelectingTellsBothScreensInThePhoneOrder)
{
    UITabBarController* tabs = showTabs();
    const QList<UIViewController*> children = tabs->viewControllers();
    // B is loaded before A hears that it will disappear, and the two screens' calls interleave:
    // both "will" lines come before both "did" lines.
    tabs->setSelectedIndex(1);
    EXPECT_EQ(JournalScreen::lines(journal),
        JournalScreen::lines({"B load", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(tabs->selectedViewController(), children[1]);
    EXPECT_TRUE(children[1]->view()->isVisible());
    EXPECT_FALSE(children[0]->view()->isVisible());
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), 1);

    journal.clear();
    // 1 is already selected, -1 is below the range and 3 is one past the last index of three
    // screens; none of them may reach a screen.
    for (int ignored : {1, -1, 3})
        tabs->setSelectedIndex(ignored);
    EXPECT_TRUE(journal.isEmpty()) << JournalScreen::lines(journal);
    EXPECT_EQ(tabs->selectedIndex(), 1);
}

TEST_F(UITabBarControllerTest, HiddenTabScreenSwitchesWithoutTellingAnyone)
{
    auto* tabs = new UITabBarController;
    tabs->setViewControllers(screens(QStringLiteral("AB")));
    tabs->setSelectedIndex(1);
    EXPECT_TRUE(journal.isEmpty()) << JournalScreen::lines(journal);
    window.setRootViewController(tabs);
    // B's load line falls into the setRootViewController() call; clearing here leaves just the two
    // appearance lines.
    journal.clear();
    window.makeKeyAndVisible();
    EXPECT_EQ(JournalScreen::lines(journal), JournalScreen::lines({"B willAppear", "B didAppear"}));
}

TEST_F(UITabBarControllerTest, BarSitsAtTheBottomWithOneTitledButtonPerScreen)
{
    UITabBarController* tabs = showTabs();
    UITabBar* bar = tabs->tabBar();
    const int height = tabs->view()->height();
    // The bar takes the bottom 49 points, and the selected view gets the rest.
    EXPECT_EQ(bar->geometry(), QRect(0, height - 49, window.width(), 49));
    EXPECT_TRUE(bar->isVisible());
    // The selected screen fills the content area above the bar.
    EXPECT_EQ(tabs->selectedViewController()->view()->size(), QSize(window.width(), height - 49));

    ASSERT_EQ(bar->buttons().size(), 3);
    QStringList titles;
    for (UIButton* button : bar->buttons())
        titles.append(button->currentTitle());
    EXPECT_EQ(titles, QStringList({"A", "B", "C"}));
    // Titles are not just copied when the bar is built: a later setTitle() reaches the button.
    tabs->viewControllers()[2]->setTitle(QStringLiteral("订单"));
    EXPECT_EQ(bar->buttons()[2]->currentTitle(), QStringLiteral("订单"));

    QTest::mouseClick(bar->buttons()[2], Qt::LeftButton);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_TRUE(bar->buttons()[2]->isSelected());
    EXPECT_FALSE(bar->buttons()[0]->isSelected());
    EXPECT_TRUE(tabs->viewControllers()[2]->view()->isVisible());
    TestSupport::savePicture(&window, "tab_bar");
}

TEST_F(UITabBarControllerTest, ReplacingTheScreensKeepsTheSelectionWhereItCanAndDropsTheRest)
{
    UITabBarController* tabs = showTabs();
    const QList<UIViewController*> old = tabs->viewControllers();
    tabs->setSelectedIndex(1);
    journal.clear();

    // B is still listed: it stays selected and nobody is told anything.
    QList<UIViewController*> next = screens(QStringLiteral("D"));
    // B is put second again, so its index stays 1 while the list changes around it.
    next.append(old[1]);
    tabs->setViewControllers(next);
    EXPECT_EQ(tabs->selectedViewController(), old[1]);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // Dropped screens may be deleted only once events run, so the test has to wait. After this
    // old[0] and old[2] are dangling; old[1] is the one still usable.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return journal.contains("A deleted") && journal.contains("C deleted"); }));
    EXPECT_FALSE(journal.contains("B deleted"));
    EXPECT_EQ(tabs->tabBar()->buttons().size(), 2);

    // B is gone: the screen at its index takes over and appears.
    journal.clear();
    tabs->setViewControllers(screens(QStringLiteral("EF")));
    EXPECT_EQ(tabs->selectedViewController()->title(), QStringLiteral("F"));
    // "B deleted" is absent from this list because that deletion has not run yet when the call
    // returns.
    EXPECT_EQ(JournalScreen::lines(journal),
        JournalScreen::lines({"F load", "B willDisappear", "F willAppear", "B didDisappear", "F didAppear"}));

    // Fewer screens than the index: the first one.
    tabs->setViewControllers(screens(QStringLiteral("G")));
    EXPECT_EQ(tabs->selectedViewController()->title(), QStringLiteral("G"));

    tabs->setViewControllers({});
    EXPECT_EQ(tabs->selectedIndex(), -1);
    EXPECT_EQ(tabs->selectedViewController(), nullptr);
    EXPECT_TRUE(tabs->tabBar()->buttons().isEmpty());
}
} // namespace
