/*
 * Turns a window that holds a stack of two screens and checks who hears of it, at what size, and
 * when a turn is refused. The application's delegate supplies a mask of allowed orientations, and
 * a turn by call, by key or by a new check of the orientation has to pass it. The delegate and the
 * animation setting are shared by the whole process, so the fixture replaces them and restores
 * them at the end.
 */
#include "JournalScreen.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationDelegate.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// An application delegate that allows what the test says.
class AllowingDelegate : public QObject, public UIApplicationDelegate
{
public:
    // The mask is read anew at each call, so a test can change what is allowed in the middle of
    // its run.
    unsigned applicationSupportedInterfaceOrientationsForWindow(UIApplication*, UIWindow*) override { return allowed; }
    unsigned allowed = UIInterfaceOrientationMaskPortrait;
};

class RotationTest : public ::testing::Test
{
protected:
    RotationTest()
    {
        UIAnimationSettings::setAnimationsEnabled(false);
        previousDelegate = UIApplication::sharedApplication()->delegate();
        UIApplication::sharedApplication()->setDelegate(&delegate);
        navigation = new UINavigationController(new JournalScreen(QStringLiteral("A"), &journal));
        // A second screen covers the first, so that the journal can show that only the top one is
        // told.
        navigation->pushViewController(new JournalScreen(QStringLiteral("B"), &journal), false);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        journal.clear();
    }
    ~RotationTest() override
    {
        // Has to happen before the members are destroyed, or the application would keep pointing
        // to a delegate that is gone.
        UIApplication::sharedApplication()->setDelegate(previousDelegate);
        UIAnimationSettings::setAnimationsEnabled(true);
    }

    QSize portrait() const { return UIScreen::mainScreen()->size().toSize(); }
    // The size of a screen under the bar in a window of the given size.
    static QString screenSize(QSize window)
    {
        // With a bar of 44, a 320x480 window gives "320x436", and the same window turned gives
        // "480x276".
        return QStringLiteral("%1x%2").arg(window.width()).arg(window.height() - UINavigationBar::kHeight);
    }

    // Turns null by itself if the earlier delegate is deleted in the meantime, so no dangling
    // pointer is put back.
    QPointer<QObject> previousDelegate;
    AllowingDelegate delegate;
    // Declared before the window so that it is still there while the window and its screens are
    // destroyed.
    QStringList journal;
    UIWindow window;
    UINavigationController* navigation = nullptr;
};
} // namespace

TEST_F(RotationTest, TheTopScreenHearsBeforeAndAfterTheWindowTurns)
{
    delegate.allowed = UIInterfaceOrientationMaskAllButUpsideDown;
    ASSERT_TRUE(window.rotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
    EXPECT_EQ(window.interfaceOrientation(), UIInterfaceOrientationLandscapeLeft);
    EXPECT_EQ(window.size(), portrait().transposed());
    EXPECT_EQ(navigation->view()->size(), portrait().transposed());
    // Only the screen on top hears of it, in its old size first, then in its new one.
    EXPECT_EQ(JournalScreen::lines(journal),
        JournalScreen::lines({QStringLiteral("B willRotate 4 ") + screenSize(portrait()),
            QStringLiteral("B didRotate 1 ") + screenSize(portrait().transposed())}));

    journal.clear();
    // Refused because the window is already turned this way; the next call is refused because the
    // mask leaves upside down out. Neither writes an entry.
    EXPECT_FALSE(window.rotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
    EXPECT_FALSE(window.rotateToInterfaceOrientation(UIInterfaceOrientationPortraitUpsideDown));
    EXPECT_TRUE(journal.isEmpty());
    ASSERT_TRUE(window.rotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    EXPECT_EQ(window.size(), portrait());
    EXPECT_EQ(journal.size(), 2);
}

TEST_F(RotationTest, PortraitOnlyRefusesAndTheKeyTurnsOnlyWhenAllowed)
{
    EXPECT_FALSE(window.rotateToInterfaceOrientation(UIInterfaceOrientationLandscapeRight));
    // The key goes through the same check as the call, so with portrait only it changes nothing.
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(window.interfaceOrientation(), UIInterfaceOrientationPortrait);
    EXPECT_EQ(window.size(), portrait());
    EXPECT_TRUE(journal.isEmpty());

    delegate.allowed = UIInterfaceOrientationMaskAllButUpsideDown;
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(window.interfaceOrientation(), UIInterfaceOrientationLandscapeLeft);
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(window.interfaceOrientation(), UIInterfaceOrientationPortrait);
    // The key turned the window to landscape and back, and each turn writes a willRotate and a
    // didRotate.
    EXPECT_EQ(journal.size(), 4);
}

TEST_F(RotationTest, AWindowLeftInAnOrientationNoLongerAllowedTurnsBackToPortrait)
{
    delegate.allowed = UIInterfaceOrientationMaskAllButUpsideDown;
    // Portrait is allowed, so there is nothing to correct; the same holds below for landscape
    // right while the mask still includes it.
    window.attemptRotationToSupportedOrientation();
    EXPECT_TRUE(journal.isEmpty());
    ASSERT_TRUE(window.rotateToInterfaceOrientation(UIInterfaceOrientationLandscapeRight));
    window.attemptRotationToSupportedOrientation();
    EXPECT_EQ(window.interfaceOrientation(), UIInterfaceOrientationLandscapeRight);

    delegate.allowed = UIInterfaceOrientationMaskPortrait;
    journal.clear();
    // Changing the mask turns nothing by itself; this call compares the present orientation with
    // it.
    window.attemptRotationToSupportedOrientation();
    EXPECT_EQ(window.interfaceOrientation(), UIInterfaceOrientationPortrait);
    EXPECT_EQ(window.size(), portrait());
    // The entry names portrait as the target but still has the landscape size, since it is written
    // before the window changes.
    EXPECT_EQ(journal.value(0), QStringLiteral("B willRotate 1 ") + screenSize(portrait().transposed()));
}
