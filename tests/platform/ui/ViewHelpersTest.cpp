/*
 * Exercises the static helpers that give widgets, labels, scroll views and animations phone-style
 * calls: frames, tags, strokes, fading, text measuring, scrolling to an end and shaking. Tests
 * compare geometry, layers or key values after one or more helper calls. Expected line heights are
 * computed from the font's own line spacing, as they differ with the fonts installed.
 */
#include "TestSupport.h"

#include "platform/ui/AnimationExt.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QFontMetricsF>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cmath>

TEST(ViewExtTest, FrameReadingsAndSettings)
{
    QWidget view;
    ViewExt::setFrame(&view, QRectF(10, 20, 100, 40));
    // Pairs a reader function with its value for the frame 10, 20, 100, 40; the middle is 10 + 50
    // = 60 across and 20 + 20 = 40 down.
    struct Reading {
        qreal (*read)(const QWidget*);
        qreal expected;
    } readings[] = {
        {ViewExt::x, 10},
        {ViewExt::y, 20},
        {ViewExt::width, 100},
        {ViewExt::height, 40},
        {ViewExt::minX, 10},
        {ViewExt::midX, 60},
        {ViewExt::maxX, 110},
        {ViewExt::minY, 20},
        {ViewExt::midY, 40},
        {ViewExt::maxY, 60},
        {ViewExt::centerX, 60},
        {ViewExt::centerY, 40},
    };
    for (const Reading& r : readings)
        EXPECT_EQ(r.read(&view), r.expected);

    ViewExt::setX(&view, 5);
    ViewExt::setHeight(&view, 50);
    EXPECT_EQ(view.geometry(), QRect(5, 20, 100, 50));
    // Moving a centre keeps the size: 160 - 100 / 2 = 110 and 100 - 50 / 2 = 75.
    ViewExt::setCenterX(&view, 160);
    ViewExt::setCenterY(&view, 100);
    EXPECT_EQ(view.geometry(), QRect(110, 75, 100, 50));
    ViewExt::setOrigin(&view, QPointF(0, 0));
    ViewExt::setSize(&view, QSizeF(320, 44));
    EXPECT_EQ(view.geometry(), QRect(0, 0, 320, 44));
}

TEST(ViewExtTest, SubviewsTagsAndTheLayerHelper)
{
    QWidget view;
    EXPECT_EQ(ViewExt::firstSubView(&view), nullptr);
    EXPECT_EQ(ViewExt::lastSubView(&view), nullptr);
    auto* a = new QWidget(&view);
    auto* b = new QWidget(&view);
    auto* inner = new QWidget(b);
    // Adds a border widget as a child of the view, which the subview helpers below must leave out
    // of their lists and indexes.
    ViewExt::stroke(&view);
    ViewExt::setTag(inner, 7);
    // The layer's border widget is no subview.
    EXPECT_EQ(ViewExt::subviews(&view), QList<QWidget*>({a, b}));
    EXPECT_EQ(ViewExt::subViewAtIndex(&view, 1), b);
    EXPECT_EQ(ViewExt::subViewAtIndex(&view, 5), nullptr);
    EXPECT_EQ(ViewExt::indexOfSubview(&view, b), 1);
    // inner is a child of b, so it has no index in view, while the tag search does go down to it.
    EXPECT_EQ(ViewExt::indexOfSubview(&view, inner), -1);
    EXPECT_EQ(ViewExt::viewWithTag(&view, 7), inner);
    EXPECT_EQ(ViewExt::viewWithTag(&view, 8), nullptr);
    ViewExt::bringSubviewToFront(&view, a);
    EXPECT_EQ(ViewExt::lastSubView(&view), a);
}

TEST(ViewExtTest, StrokesUseTheDefaultGreyAndSkipZeroWidths)
{
    QWidget view;
    // A zero width must not even create a layer, whatever colour is given.
    ViewExt::strokeWithWidthWithColorWithRadius(&view, 0, Qt::red, 0);
    EXPECT_EQ(ViewLayer::existingLayerOf(&view), nullptr);
    ViewExt::strokeWithWidthWithRadius(&view, 2, 6);
    ViewLayer* layer = ViewLayer::existingLayerOf(&view);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->borderWidth(), 2);
    EXPECT_EQ(layer->borderColor(), QColor(200, 200, 200));
    EXPECT_EQ(layer->cornerRadius(), 6);
    EXPECT_TRUE(layer->shouldRasterize());
    EXPECT_FALSE(layer->masksToBounds());

    QWidget filled;
    filled.setAutoFillBackground(true);
    QPalette palette = filled.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    filled.setPalette(palette);
    // Takes the fill over from the palette: Qt no longer paints the background itself, yet the
    // colour can still be read back.
    ViewExt::replaceLayerBackgroundColor(&filled);
    EXPECT_FALSE(filled.autoFillBackground());
    EXPECT_EQ(ViewExt::backgroundColor(&filled), QColor(Qt::blue));
}

TEST(ViewExtTest, AFadedOutViewLetsTouchesThroughAndGetsItsOwnWayBack)
{
    QWidget window;
    window.resize(100, 100);
    auto* under = new QWidget(&window);
    under->setGeometry(0, 0, 100, 100);
    auto* bar = new QWidget(&window);
    bar->setGeometry(0, 0, 100, 100);
    auto* label = new UILabel(&window);
    window.show();
    EXPECT_EQ(ViewExt::alpha(bar), 1.0);
    EXPECT_EQ(window.childAt(50, 50), bar);

    // Half faded, the bar still takes touches; at alpha 0 childAt() finds the widget underneath.
    // Back at 1 the graphics effect has to be gone too, not merely opaque.
    ViewExt::setAlpha(bar, 0.5);
    EXPECT_EQ(window.childAt(50, 50), bar);
    ViewExt::setAlpha(bar, 0);
    EXPECT_EQ(ViewExt::alpha(bar), 0.0);
    EXPECT_EQ(window.childAt(50, 50), under);
    ViewExt::setAlpha(bar, 1);
    EXPECT_EQ(bar->graphicsEffect(), nullptr);
    EXPECT_EQ(window.childAt(50, 50), bar);

    // A label never takes touches, faded or not.
    ViewExt::setAlpha(label, 0);
    ViewExt::setAlpha(label, 1);
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(LabelExtTest, MeasuringATextBreaksItAsALabelWould)
{
    const QFont font = UIFont::systemFontOfSize(13);
    const double line = std::ceil(QFontMetricsF(font).lineSpacing());
    EXPECT_EQ(LabelExt::sizeWithFont(QString(), font, QSizeF(180, 100), UILineBreakModeWordWrap), QSizeF(0, 0));
    EXPECT_EQ(
        LabelExt::sizeWithFont(QStringLiteral("门店"), font, QSizeF(180, 100), UILineBreakModeWordWrap).height(), line);
    const QString longName = QStringLiteral("上海市浦东新区张江高科技园区碧波路690号张江微电子港一楼大堂东侧");
    EXPECT_GT(LabelExt::sizeWithFont(longName, font, QSizeF(180, 100), UILineBreakModeCharacterWrap).height(), line);
    // No more lines than fit the bounds.
    EXPECT_LE(LabelExt::sizeWithFont(longName + longName, font, QSizeF(60, 40), UILineBreakModeWordWrap).height(), 40);
}

TEST(LabelExtTest, WrappingGrowsOneWayAndLeavesAnEmptyLabelAlone)
{
    UILabel label;
    label.setFont(UIFont::systemFontOfSize(15));
    label.setNumberOfLines(0);
    label.setLineBreakMode(UILineBreakModeWordWrap);
    label.setGeometry(10, 10, 100, 20);
    // 1 keeps the width as a limit and grows the height; 0 further down grows the width on one
    // line. Without text there is nothing to measure, and the frame must stay as it is.
    LabelExt::wrapWithOrientation(&label, 1);
    EXPECT_EQ(label.geometry(), QRect(10, 10, 100, 20));

    label.setText(QStringLiteral("取车门店：北京首都国际机场T3航站楼停车场"));
    LabelExt::wrapWithOrientation(&label, 1);
    EXPECT_EQ(label.pos(), QPoint(10, 10));
    EXPECT_LE(label.width(), 100);
    EXPECT_GT(label.height(), 20);

    label.setGeometry(10, 10, 100, 20);
    label.setNumberOfLines(1);
    LabelExt::wrapWithOrientation(&label, 0);
    EXPECT_GT(label.width(), 100);
    EXPECT_EQ(label.height(), static_cast<int>(std::ceil(QFontMetricsF(label.font()).lineSpacing())));

    LabelExt::wrapWithBounds(&label, QSizeF(180, 100));
    EXPECT_LE(label.width(), 180);
}

TEST(ScrollViewExtTest, ScrollingToTheEndsKeepsTheOtherAxis)
{
    UIScrollView scroll;
    scroll.resize(320, 400);
    scroll.setContentSize(QSizeF(640, 300));
    scroll.setContentOffset(QPointF(100, 0));
    // The 300 of content is shorter than the 400 of view, so the bottom offset is 0 here, not
    // -100. With 1000 it is 600, and x stays 100 both times.
    ScrollViewExt::scrollToBottom(&scroll, false);
    EXPECT_EQ(scroll.contentOffset(), QPointF(100, 0));

    scroll.setContentSize(QSizeF(640, 1000));
    ScrollViewExt::scrollToBottom(&scroll, false);
    EXPECT_EQ(scroll.contentOffset(), QPointF(100, 600));
    ScrollViewExt::scrollToTop(&scroll, false);
    EXPECT_EQ(scroll.contentOffset(), QPointF(100, 0));
}

TEST(AnimationExtTest, ShakeGoesThreeTimesAroundTheCentre)
{
    UIAnimationSettings::setAnimationsEnabled(true);
    QVariantAnimation* shake = AnimationExt::shakeAnimation(QRectF(0, 0, 200, 40));
    EXPECT_EQ(shake->duration(), 500);
    EXPECT_EQ(shake->startValue().toPointF(), QPointF(100, 20));
    EXPECT_EQ(shake->endValue().toPointF(), QPointF(100, 20));
    // Around the centre (100, 20) the key values swing 2 points to each side; the start and end
    // lie on the centre and count for neither.
    int left = 0;
    int right = 0;
    for (const auto& [step, value] : shake->keyValues()) {
        left += value.toPointF() == QPointF(98, 20) ? 1 : 0;
        right += value.toPointF() == QPointF(102, 20) ? 1 : 0;
    }
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 3);
    // The animation is never started and gets no parent here, so the test deletes it.
    delete shake;
}
