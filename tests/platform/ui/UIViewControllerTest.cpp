/*
 * Counts viewDidLayoutSubviews() calls to show that a layout is asked for when the controller's
 * current view changes size, and not when another widget does.
 */
#include "platform/ui/UIViewController.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace
{
class LayoutCountingScreen : public UIViewController
{
public:
    int layouts = 0;

protected:
    void viewDidLayoutSubviews() override { ++layouts; }
};
} // namespace

TEST(UIViewControllerTest, EveryNewSizeOfItsOwnViewAsksForALayout)
{
    LayoutCountingScreen screen;
    QWidget* view = screen.view();
    view->resize(320, 480);
    view->show();
    // Counted from here, because show() itself may lay out.
    const int shown = screen.layouts;
    view->resize(320, 480);
    EXPECT_EQ(screen.layouts, shown);
    view->resize(480, 320);
    EXPECT_EQ(screen.layouts, shown + 1);

    // Only the screen's current view counts, not another widget it happens to watch.
    auto* next = new QWidget;
    next->show();
    screen.setView(next);
    const int replaced = screen.layouts;
    QWidget stranger;
    // The stranger's events now pass through the screen's event filter as well; the single added
    // layout is next's.
    stranger.installEventFilter(&screen);
    stranger.show();
    stranger.resize(100, 100);
    next->resize(200, 200);
    EXPECT_EQ(screen.layouts, replaced + 1);
}
