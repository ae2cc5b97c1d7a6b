/*
 * Tests the shared controls on their own: loading overlay, checkbox, caption bar, inset label and
 * the alert with a checkbox. Recorder serves as delegate and keeps the callbacks, while
 * PromptSwitch passes a tick on to the shared prompt manager. Tests build a widget directly, drive
 * it by control events or direct calls, and compare geometry, texts and recorded changes. The
 * overlay and caption tests delete what they create, and the fixture deletes alerts that are still
 * visible at the end.
 */
#include "TestSupport.h"

#include "core/prompts/PromptDialogManager.h"
#include "core/ui/CaptionView.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InsetsLabel.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace
{
class Recorder : public CheckboxDelegate, public IndicatorDelegate
{
public:
    void checkedChange(CheckboxView*, bool value) override { changes.append(value); }
    void didIndicatorStarted(IndicatorView*) override { ++started; }
    void didIndicatorStopped(IndicatorView*) override { ++stopped; }
    QList<bool> changes;
    int started = 0;
    int stopped = 0;
};

// What a screen with an optional prompt does with the "不再提醒" box.
class PromptSwitch : public CheckboxDelegate
{
public:
    explicit PromptSwitch(const QString& name)
        : m_name(name)
    {
    }
    void checkedChange(CheckboxView*, bool value) override
    {
        // A tick means do not remind again, so true disables the prompt and false enables it.
        if (value)
            PromptDialogManager::sharedPromptDialogManager()->disableForKey(m_name);
        else
            PromptDialogManager::sharedPromptDialogManager()->enableForKey(m_name);
    }

private:
    QString m_name;
};

int overlaysIn(const QWidget* view)
{
    int count = 0;
    // qobject_cast gives null for other widgets, which therefore add 0.
    for (QWidget* child : ViewExt::subviews(view))
        count += qobject_cast<IndicatorView*>(child) ? 1 : 0;
    return count;
}

class SharedControlsTest : public ::testing::Test
{
protected:
    SharedControlsTest() { UIAnimationSettings::setAnimationsEnabled(false); }
    ~SharedControlsTest() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            delete alert;
        UIAnimationSettings::setAnimationsEnabled(true);
    }
    Recorder recorder;
};
} // namespace

TEST_F(SharedControlsTest, IndicatorStartedTwiceInOneViewIsAddedOnce)
{
    QWidget view;
    view.resize(320, 400);
    view.show();
    auto* other = new QWidget(&view);
    IndicatorView* overlay = IndicatorView::indicatorViewWithText(QStringLiteral("正在载入..."));
    overlay->setDelegate(&recorder);
    overlay->startInView(&view);
    // Puts the sibling on top, so the second start has to bring the overlay back to the front and
    // not merely find it present.
    other->raise();
    overlay->startInView(&view);
    EXPECT_EQ(overlaysIn(&view), 1);
    EXPECT_EQ(ViewExt::lastSubView(&view), overlay);
    EXPECT_TRUE(overlay->isStarting());
    // Unlike adding, reporting is repeated: both starts tell the delegate.
    EXPECT_EQ(recorder.started, 2);

    // It follows its parent's size.
    view.resize(320, 300);
    EXPECT_EQ(overlay->size(), QSize(320, 300));

    // Spinner and text sit side by side in the middle, 4 points apart.
    const QRect spinner = overlay->indicator()->geometry();
    const QRect text = overlay->label()->geometry();
    // QRect::right() is the last pixel inside, hence the + 1. With a spinner 20 wide and a text 96
    // wide the group takes 120, so the spinner starts at (320 - 120) / 2 = 100 and ends at 119,
    // and the text starts at 124.
    EXPECT_EQ(text.left(), spinner.right() + 1 + 4);
    EXPECT_EQ(spinner.left(), (320 - (spinner.width() + text.width() + 4)) / 2);

    overlay->stop();
    EXPECT_FALSE(overlay->isStarting());
    EXPECT_EQ(overlaysIn(&view), 0);
    EXPECT_EQ(recorder.stopped, 1);
    // stop() took the overlay out of the view, so the view no longer deletes it and the test has
    // to.
    delete overlay;
}

TEST_F(SharedControlsTest, IndicatorWithoutAViewDoesNothingAndNotesRemovalByOthers)
{
    IndicatorView* overlay = IndicatorView::indicatorViewWithText(QStringLiteral("正在载入..."));
    overlay->setDelegate(&recorder);
    overlay->startInView(nullptr);
    EXPECT_FALSE(overlay->isStarting());
    EXPECT_EQ(recorder.started, 0);

    QWidget view;
    overlay->startInViewWithRect(&view, QRectF(0, 44, 320, 200));
    EXPECT_EQ(overlay->geometry(), QRect(0, 44, 320, 200));
    // Takes the overlay out without stop(), and isStarting() has to turn false all the same.
    ViewExt::removeFromSuperview(overlay);
    EXPECT_FALSE(overlay->isStarting());
    delete overlay;
    // The shared overlay is one object, so a text set on it would be seen by later callers.
    EXPECT_EQ(IndicatorView::sharedIndicatorView(), IndicatorView::sharedIndicatorView());
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->text().isEmpty());
}

TEST_F(SharedControlsTest, CheckboxSetterIsQuietAndTapsTellTheDelegate)
{
    // The 5 is the gap between box and title, and the 1 places the box on the left, as the layout
    // test shows.
    CheckboxView box(QRectF(0, 0, 200, 40), QStringLiteral("同意"), 5, 1, &recorder);
    box.setSelected(true);
    EXPECT_TRUE(box.isSelected());
    EXPECT_TRUE(recorder.changes.isEmpty());

    box.button()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(box.isSelected());
    // The delegate gets the state after the toggle: the box was ticked, so the tap reports false.
    EXPECT_EQ(recorder.changes, QList<bool>({false}));

    // Without a ticked title the unticked one stays.
    box.onClick();
    EXPECT_TRUE(box.isSelected());
    EXPECT_EQ(box.label()->text(), QStringLiteral("同意"));
    EXPECT_EQ(recorder.changes, QList<bool>({false, true}));

    // The covering control makes the whole view a target.
    box.makeSelfClickable();
    EXPECT_EQ(box.control()->size(), box.size());
    box.control()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(box.isSelected());
    EXPECT_EQ(recorder.changes.size(), 3);
}

TEST_F(SharedControlsTest, CheckboxLayoutFollowsItsDirection)
{
    CheckboxView left(QRectF(0, 0, 200, 40), QStringLiteral("已阅读"), 5, 1, nullptr);
    EXPECT_EQ(left.button()->x(), 0);
    EXPECT_EQ(left.label()->x(), 27 + 5);
    // A box 27 high in 40 leaves 6.5 above it. On whole pixels its centre falls at 19.5 or 20.5,
    // hence the tolerance.
    EXPECT_NEAR(ViewExt::centerY(left.button()), 20, 0.5);

    CheckboxView right(QRectF(0, 0, 200, 40), QString(), 3, 2, nullptr);
    right.setTitleForState(QStringLiteral("点击展开"), false);
    right.setTitleForState(QStringLiteral("点击收起详情"), true);
    // The two titles differ in length, so a change of state resizes the label. Its right end must
    // stay at 200 - 27 - 3 = 170 while its left edge moves.
    for (bool ticked : {false, true, false}) {
        right.setSelected(ticked);
        EXPECT_EQ(right.button()->x(), 200 - 27);
        EXPECT_EQ(right.label()->geometry().right() + 1, 200 - 27 - 3);
    }

    left.sizeToFit();
    EXPECT_EQ(left.width(), left.label()->width() + 5 + 27);
    EXPECT_EQ(left.height(), qMax(left.label()->height(), 27));
    EXPECT_EQ(left.button()->x(), 0);
}

TEST_F(SharedControlsTest, CaptionAddsItsBoxesAndIcon)
{
    CaptionView* caption = CaptionView::loadFromNib();
    ASSERT_NE(caption, nullptr);
    caption->setTitle(QStringLiteral("取车信息"));
    caption->addRightControlWithDelegate(&recorder);
    CheckboxView* right = caption->rightControl();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->button()->size(), QSize(17, 15));
    EXPECT_EQ(right->label()->text(), QStringLiteral("点击展开"));
    EXPECT_EQ(right->geometry().right() + 1, caption->width() - 10);
    // The caption has made its box clickable already, so the covering control exists without a
    // makeSelfClickable() call here.
    right->control()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(right->label()->text(), QStringLiteral("点击收起"));
    EXPECT_EQ(recorder.changes, QList<bool>({true}));

    // Both values must be read before addLeftWithIcon(), which moves the label by the icon's x
    // plus its height. An icon at x 10 and 20 high would shift it by 30.
    const int labelX = caption->label()->x();
    const QRect icon = caption->iconImgView()->geometry();
    caption->addLeftWithIcon();
    EXPECT_EQ(caption->label()->x(), labelX + icon.x() + icon.height());
    EXPECT_FALSE(caption->iconImgView()->image().isNull());
    TestSupport::savePicture(caption, QStringLiteral("caption_view"));

    CaptionView* terms = CaptionView::loadFromNib();
    terms->addLeftControlWithDelegate(&recorder);
    EXPECT_EQ(terms->leftControl()->x(), 10);
    EXPECT_EQ(terms->leftControl()->label()->text(), QStringLiteral("已阅读并接受此服务条款"));
    TestSupport::savePicture(terms, QStringLiteral("caption_view_terms"));
    delete caption;
    delete terms;
}

TEST_F(SharedControlsTest, InsetsLabelAddsItsInsetsToThePlainSize)
{
    InsetsLabel label;
    label.setFont(UIFont::systemFontOfSize(15));
    label.setText(QStringLiteral("优惠活动"));
    UILabel plain;
    plain.setFont(label.font());
    plain.setText(label.text());
    // A bound of 1e5 is far wider than the text, so no line break disturbs the comparison.
    EXPECT_EQ(label.sizeThatFits(QSizeF(1e5, 1e5)), plain.sizeThatFits(QSizeF(1e5, 1e5)));
    label.setInsets(UIEdgeInsets{4, 8, 4, 8});
    // Left and right add 8 + 8 = 16 to the width, top and bottom 4 + 4 = 8 to the height.
    EXPECT_EQ(label.sizeThatFits(QSizeF(1e5, 1e5)), plain.sizeThatFits(QSizeF(1e5, 1e5)) + QSizeF(16, 8));
    label.sizeToFit();
    ViewExt::strokeWithWidthWithRadius(&label, 1, 3);
    // The text is drawn inside the insets.
    const QImage picture = label.grab().toImage();
    int inked = 0;
    // The scan skips the inset margin, and with it the thin border, so the counted pixels come
    // from the text. A pixel counts when it is dark and more than half opaque.
    for (int y = 4; y < picture.height() - 4; ++y) {
        for (int x = 8; x < picture.width() - 8; ++x)
            inked += qGray(picture.pixel(x, y)) < 128 && qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 20);
    TestSupport::savePicture(&label, QStringLiteral("insets_label"));
}

TEST_F(SharedControlsTest, CustomAlertAddsItsBoxOnceAndSwitchesThePromptAtOnce)
{
    UIWindow window;
    window.makeKeyAndVisible();
    const QString prompt = QStringLiteral("异地还车费");
    PromptDialogManager* prompts = PromptDialogManager::sharedPromptDialogManager();
    // The manager is shared, so the prompt is put into a known state here and enabled again at the
    // end.
    prompts->enableForKey(prompt);
    PromptSwitch promptSwitch(prompt);

    auto* alert = new CustomAlertView(
        QStringLiteral("提示"), QStringLiteral("异地还车需要另付费用"), nullptr, QStringLiteral("好"));
    alert->setCheckBoxDelegate(&promptSwitch);
    // Buttons get their place in show(). Until then the first one is missing or still at the
    // origin, and both cases give QPoint().
    const QPoint buttonBefore = alert->buttonAtIndex(0) ? alert->buttonAtIndex(0)->pos() : QPoint();
    alert->show();
    const QPoint firstButton = alert->buttonAtIndex(0)->pos();
    ASSERT_NE(alert->checkbox(), nullptr);
    EXPECT_EQ(alert->checkbox()->label()->text(), QStringLiteral("不再提醒"));
    EXPECT_FALSE(alert->checkbox()->isSelected());
    EXPECT_EQ(alert->checkbox()->pos(), firstButton - QPoint(0, 40));
    EXPECT_EQ(buttonBefore, QPoint());
    TestSupport::savePicture(&window, QStringLiteral("custom_alert"));

    // Kept to show that a second show() does not make the content taller again.
    const int height = alert->contentView()->height();
    CheckboxView* box = alert->checkbox();
    alert->dismissWithClickedButtonIndex(0, false);
    alert->show();
    EXPECT_EQ(alert->checkbox(), box);
    EXPECT_EQ(alert->contentView()->height(), height);

    box->onClick();
    // The second argument is each time the opposite of the expected answer, so a result that just
    // repeated it would fail.
    EXPECT_FALSE(prompts->isEnableForKey(prompt, true));
    box->onClick();
    EXPECT_TRUE(prompts->isEnableForKey(prompt, false));
    // Ticked once more and then closed with the button: closing must not undo what the tick has
    // already stored.
    box->onClick();
    alert->buttonAtIndex(0)->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(prompts->isEnableForKey(prompt, true));
    prompts->enableForKey(prompt);
}

TEST_F(SharedControlsTest, CustomAlertWithoutButtonsPutsItsBoxAtMinusOne)
{
    UIWindow window;
    window.makeKeyAndVisible();
    auto* alert = new CustomAlertView(QStringLiteral("提示"), QString(), nullptr, QString());
    alert->show();
    ASSERT_NE(alert->checkbox(), nullptr);
    // There is no first button to sit 40 points above, so the box is still made but lands at this
    // fixed position.
    EXPECT_EQ(alert->checkbox()->pos(), QPoint(-1, -1));
}
