/*
 * Checks how a button picks its title, colours and images by control state, how it reports a
 * click, measures itself and paints. Values are set per state, the normal one stands in where a
 * state has none, and the title label follows each change of state. The painting tests build small
 * pixmaps, grab the button or the sheet under it and compare single pixels. The last test saves a
 * picture of four states and checks only that the saving worked.
 */
#include "platform/ui/UIButton.h"

#include "TestSupport.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

QPixmap solid(QSize size, QColor color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// A 21 x 11 image: red 10-point caps left and right around a one-pixel green middle column.
QPixmap capped()
{
    QPixmap pixmap(21, 11);
    pixmap.fill(Qt::red);
    QPainter painter(&pixmap);
    // Column 10 is the middle: columns 0 to 9 and 11 to 20 stay red.
    painter.fillRect(10, 0, 1, 11, Qt::green);
    return pixmap;
}

} // namespace

TEST(UIButtonTest, StateValuesFallBackToNormalAndFollowTheControlState)
{
    UIButton button;
    button.setTitle(QStringLiteral("确定"), UIControlStateNormal);
    button.setTitle(QStringLiteral("按下"), UIControlStateHighlighted);
    button.setTitleColor(QColor(102, 102, 102), UIControlStateNormal);
    button.setTitleColor(QColor(Qt::gray), UIControlStateDisabled);
    button.resize(100, 40);

    EXPECT_EQ(button.currentTitle(), QStringLiteral("确定"));
    EXPECT_EQ(button.titleForState(UIControlStateSelected), QStringLiteral("确定"));
    // No title is set for the two states together, so the one for highlighted is used before
    // falling back to normal.
    EXPECT_EQ(button.titleForState(UIControlStateHighlighted | UIControlStateSelected), QStringLiteral("按下"));

    button.setHighlighted(true);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("按下"));
    EXPECT_EQ(button.titleLabel()->text(), QStringLiteral("按下"));
    button.setHighlighted(false);

    button.setEnabled(false);
    // A disabled button has its own title colour but no title, so the colour changes while the
    // title stays the normal one.
    EXPECT_EQ(button.state(), UIControlStateDisabled);
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::gray));
    EXPECT_EQ(button.titleLabel()->textColor(), QColor(Qt::gray));
    button.setEnabled(true);
    EXPECT_EQ(button.titleLabel()->textColor(), QColor(102, 102, 102));

    // Clearing a state's title falls back again.
    button.setTitle(QString(), UIControlStateHighlighted);
    EXPECT_EQ(button.titleForState(UIControlStateHighlighted), QStringLiteral("确定"));
}

TEST(UIButtonTest, ClickHighlightsWhilePressedAndSendsTouchUpInside)
{
    UIButton button;
    button.setTitle(QStringLiteral("完成"), UIControlStateNormal);
    button.setTitle(QStringLiteral("按下"), UIControlStateHighlighted);
    button.resize(80, 40);
    // Stands for the object that handles the event; the handler itself only notes the title.
    QObject target;
    QStringList seen;
    // The title is read while the event is being sent, so the list shows the button's state at
    // that moment.
    button.addTarget(
        &target, [&](UIControl* sender) { seen << static_cast<UIButton*>(sender)->currentTitle(); },
        UIControl::TouchDown | UIControl::TouchUpInside);
    QTest::mouseClick(&button, Qt::LeftButton);
    // The highlight has to be set before TouchDown is sent and cleared before TouchUpInside,
    // otherwise the two titles would differ from these.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("按下"), QStringLiteral("完成")}));
}

TEST(UIButtonTest, SizeToFitTakesContentInsetsAndAtLeastTheBackgroundImage)
{
    UIButton button;
    button.setBackgroundImage(solid(QSize(40, 30), Qt::blue), UIControlStateNormal);
    // Without a title the background image alone gives the size.
    button.sizeToFit();
    EXPECT_EQ(button.size(), QSize(40, 30));

    button.setTitle(QStringLiteral("一个很长的按钮标题"), UIControlStateNormal);
    button.setContentEdgeInsets(UIEdgeInsets{0, 5, 0, 5});
    button.sizeToFit();
    // The huge bounds keep the label from being limited, so this is the natural size of the title.
    const QSizeF title = button.titleLabel()->sizeThatFits(QSizeF(1e5, 1e5));
    // The 10 is the left and right inset of 5 each, and the sum is rounded up so that no part of a
    // point is lost.
    EXPECT_EQ(button.width(), static_cast<int>(std::ceil(title.width() + 10)));
    // The title line is lower than the background image, so the image's 30 decides the height.
    EXPECT_EQ(button.height(), 30);
    // The title sits inside the insets, centred.
    EXPECT_GE(button.titleLabel()->x(), 5);
}

TEST(UIButtonTest, StretchableBackgroundKeepsItsCaps)
{
    const QPixmap image = capped();
    // The right cap is what remains after the left one and a single stretching column: 21 - 10 - 1
    // = 10. A cap of 0 means no caps in that direction.
    const UIEdgeInsets caps = UIEdgeInsets::stretchableCaps(image.size(), 10, 0);
    EXPECT_EQ(caps, (UIEdgeInsets{0, 10, 0, 10}));

    UIButton button;
    button.setBackgroundImage(image, UIControlStateNormal, caps);
    button.resize(100, 20);
    const QImage picture = button.grab().toImage();
    // At a width of 100 the caps keep their 10 points, columns 0 to 9 and 90 to 99, and the green
    // column fills all between. Columns 5, 50 and 94 sample the three parts.
    EXPECT_EQ(picture.pixelColor(5, 10), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(50, 10), QColor(Qt::green));
    EXPECT_EQ(picture.pixelColor(94, 10), QColor(Qt::red));
}

TEST(UIButtonTest, ADisabledButtonFadesUnlessItHasDrawingsOfItsOwn)
{
    // The white sheet gives the fading something to show through; the whole sheet is grabbed, not
    // the button alone.
    QWidget sheet;
    sheet.resize(60, 20);
    sheet.setStyleSheet(QStringLiteral("background: white"));
    auto* button = new UIButton(&sheet);
    button->resize(60, 20);
    button->setBackgroundImage(solid(QSize(4, 4), Qt::red), UIControlStateNormal, UIEdgeInsets{});
    button->setImage(solid(QSize(8, 8), Qt::blue), UIControlStateNormal);
    const auto pixels = [&] {
        const QImage picture = sheet.grab().toImage();
        // The 8 x 8 image is centred in 60 x 20 and covers 26 to 33 by 6 to 13, so (2, 2) meets
        // only the background and (30, 10) the image.
        return std::pair(picture.pixelColor(2, 2), picture.pixelColor(30, 10));
    };
    const auto enabled = pixels();
    EXPECT_EQ(enabled.first, QColor(Qt::red));
    EXPECT_EQ(enabled.second, QColor(Qt::blue));

    button->setEnabled(false);
    const auto faded = pixels();
    // Pure red has no green and pure blue no red, so a value over 100 can come only from white
    // mixed in.
    EXPECT_GT(faded.first.green(), 100) << "the red background lets the white behind show";
    EXPECT_GT(faded.second.red(), 100) << "the blue image lets the white behind show";

    // Once the disabled state has drawings of its own they are painted at full strength, so the
    // exact colours are expected.
    button->setBackgroundImage(solid(QSize(4, 4), Qt::gray), UIControlStateDisabled, UIEdgeInsets{});
    button->setImage(solid(QSize(8, 8), Qt::black), UIControlStateDisabled);
    EXPECT_EQ(pixels(), std::pair(QColor(Qt::gray), QColor(Qt::black)));
}

TEST(UIButtonTest, PictureOfTheStates)
{
    QWidget sheet;
    sheet.resize(320, 200);
    sheet.setStyleSheet(QStringLiteral("background: #f2f2f2"));
    const QPixmap frame = [] {
        QPixmap pixmap(21, 31);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(180, 180, 180));
        painter.setBrush(Qt::white);
        // The half-point offset puts the one-point outline on the middle of the pixels, and the
        // frame stays within 21 x 31.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 20, 30), 5, 5);
        return pixmap;
    }();
    const QPixmap pressed = [] {
        QPixmap pixmap(21, 31);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 120, 220));
        // There is no outline here, so the shape can fill the pixmap to its edges.
        painter.drawRoundedRect(QRectF(0, 0, 21, 31), 5, 5);
        return pixmap;
    }();
    // One column and one row are left to stretch: 21 - 10 - 1 = 10 and 31 - 15 - 1 = 15, so the
    // rounded corners keep their shape.
    const UIEdgeInsets caps = UIEdgeInsets::stretchableCaps(QSizeF(21, 31), 10, 15);
    const char* names[] = {"正常", "按下", "选中", "不可用"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new UIButton(&sheet);
        button->setBackgroundImage(frame, UIControlStateNormal, caps);
        button->setBackgroundImage(pressed, UIControlStateHighlighted, caps);
        button->setBackgroundImage(pressed, UIControlStateSelected, caps);
        button->setTitleColor(QColor(102, 102, 102), UIControlStateNormal);
        button->setTitleColor(Qt::white, UIControlStateHighlighted);
        button->setTitleColor(Qt::white, UIControlStateSelected);
        button->setTitleColor(QColor(200, 200, 200), UIControlStateDisabled);
        button->setFont(UIFont::systemFontOfSize(15));
        button->setTitle(QString::fromUtf8(names[i]), UIControlStateNormal);
        // The rows start at 20, 62, 104 and 146, and the last ends at 180, inside the sheet's 200.
        button->setGeometry(20, 20 + i * 42, 280, 34);
        // Row 0 is left alone and shows the normal state.
        if (i == 1)
            button->setHighlighted(true);
        if (i == 2)
            button->setSelected(true);
        if (i == 3)
            button->setEnabled(false);
    }
    EXPECT_FALSE(TestSupport::savePicture(&sheet, QStringLiteral("button_states")).isEmpty());
}
