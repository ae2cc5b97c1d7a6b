/*
 * Checks what a view shows during an animation and after it, by reading single pixels and the
 * state kept for the view. Both tests change the animation switch, which is shared by the whole
 * process, so each turns it on again before it ends.
 */
#include "platform/ui/ViewTransition.h"

#include "TestSupport.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/ViewAlpha.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// The grabbed pixmap is in device pixels, so the centre is scaled by its ratio: a 320 by 416 view
// at ratio 2 is read at (320, 416).
QColor middleOf(QWidget* view)
{
    const QImage picture = view->grab().toImage();
    return picture.pixelColor(QPoint(view->width() / 2, view->height() / 2) * picture.devicePixelRatio());
}

TEST(ViewTransitionTest, AFlipFromTheRightPlaysForItsDurationOverTheChangedView)
{
    QWidget page;
    page.resize(320, 416);
    auto* face = new QWidget(&page);
    face->setGeometry(page.rect());
    // A plain child widget paints no background of its own without this, and the palette's colour
    // would not reach the sampled pixel.
    face->setAutoFillBackground(true);
    face->setPalette(QPalette(Qt::blue));
    page.show();

    const UITransition flip = UITransition::flip(UITransition::FromRight, 0.5, QEasingCurve::InOutQuad);
    EXPECT_EQ(flip.type, UITransition::Flip);
    QElapsedTimer clock;
    clock.start();
    ViewTransition* running = ViewTransition::run(&page, flip, [&] { face->setPalette(QPalette(Qt::yellow)); });
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(ViewTransition::runningOn(&page), running);
    EXPECT_EQ(running->transition().timing, QEasingCurve::InOutQuad);
    // The change is made at once; the old face shows until the card stands edge on.
    EXPECT_EQ(face->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(middleOf(&page), QColor(Qt::blue));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return ViewTransition::runningOn(&page) == nullptr; }, 3000));
    // Leaves 50 ms of slack under the half second asked for. The clock started before the run, so
    // only a flip cut short falls below.
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(middleOf(&page), QColor(Qt::yellow));

    // With animations off the change just happens.
    UIAnimationSettings::setAnimationsEnabled(false);
    // Null says that nothing is left running; the closure has already been called when run()
    // returns, so the pixel is read without a wait.
    EXPECT_EQ(ViewTransition::run(&page, flip, [&] { face->setPalette(QPalette(Qt::red)); }), nullptr);
    EXPECT_EQ(middleOf(&page), QColor(Qt::red));
    UIAnimationSettings::setAnimationsEnabled(true);
}

TEST(ViewAlphaTest, FadedOutViewsLetTouchesThroughAndFadeBackIn)
{
    UIAnimationSettings::setAnimationsEnabled(false);
    QWidget panel;
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(&panel), 1.0);
    ViewAlpha::animateAlpha(&panel, 0, 0.3);
    // With animations off the target is reached inside the call, whatever duration was passed.
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(&panel), 0.0);
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TransparentForMouseEvents));
    UIAnimationSettings::setAnimationsEnabled(true);
    ViewAlpha::animateAlpha(&panel, 1, 0.3);
    // The target holds from the start; the effect shows the way there.
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(&panel), 1.0);
    EXPECT_FALSE(panel.testAttribute(Qt::WA_TransparentForMouseEvents));
    // The effect is taken off once the fade is over, so an opaque view ends up without one.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return panel.graphicsEffect() == nullptr; }, 2000));
}
} // namespace
