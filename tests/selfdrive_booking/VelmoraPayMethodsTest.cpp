/*
 * Checks a payment chooser made of three rows, for the method, the submethod and the channel.
 * Selections are turned into the codes sent with an order, and the chooser's height follows the
 * rows that are shown. The fixture records the resize and selection callbacks as strings in one
 * list, so the tests compare their order as well as their values. The chooser keeps its state
 * apart from its view, which can be dropped and built again.
 */
#include "selfdrive_booking/VelmoraPayMethods.h"

#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
class VelmoraPayMethodsTest : public ScreenStackTest
{
protected:
    // Every callback, in order, as "will 88", "did 88", "sub 2".
    void listen()
    {
        // The first two callbacks carry the frame, of which the height is kept, since rows appear
        // and go vertically. Tests call listen() at the point from which they want reports
        // counted.
        chooser.setWillResizeView([this](const QRectF& f) { heard << QStringLiteral("will %1").arg(f.height()); });
        chooser.setDidResizedView([this](const QRectF& f) { heard << QStringLiteral("did %1").arg(f.height()); });
        chooser.setDidSelectSubmethod([this](unsigned s) { heard << QStringLiteral("sub %1").arg(s); });
    }
    void picture(const QString& name)
    {
        QWidget* view = chooser.view();
        // The chooser's view is only lent to the window. It is detached at the end, because a Qt
        // parent would delete it together with the window.
        view->setParent(&window);
        view->move(10, 80);
        view->show();
        TestSupport::savePicture(&window, name);
        view->setParent(nullptr);
    }
    // A hidden row is one with alpha 0. It remains a widget of the chooser, so Qt's own visibility
    // would not answer this.
    static bool visible(QWidget* row) { return ViewExt::alpha(row) != 0; }

    VelmoraPayMethods chooser;
    QStringList heard;
};
} // namespace

TEST_F(VelmoraPayMethodsTest, TheCodesFollowTheSelection)
{
    // Method 1 gives "2" whatever the submethod. Method 2 gives "0" for submethod 1 and "1" for
    // the others tried, even 9. An unknown method gives an empty code.
    const struct {
        unsigned method;
        unsigned submethod;
        const char* code;
    } methods[] = {{1, 1, "2"}, {1, 2, "2"}, {2, 1, "0"}, {2, 2, "1"}, {2, 9, "1"}, {3, 1, ""}};
    for (const auto& c : methods) {
        chooser.setSelectedMethod(c.method);
        chooser.setSelectedSubmethod(c.submethod);
        EXPECT_EQ(chooser.payMethodForVelmoraSubmitter(), QString::fromUtf8(c.code)) << c.method << c.submethod;
    }
    // The codes do not follow the channel numbers: 1, 2 and 3 become 4, 2 and 1, and 7 becomes
    // empty.
    const struct {
        unsigned channel;
        const char* code;
    } channels[] = {{1, "4"}, {2, "2"}, {3, "1"}, {7, ""}};
    for (const auto& c : channels) {
        chooser.setSelectedChannel(c.channel);
        EXPECT_EQ(chooser.payChannelForVelmoraSubmitter(), QString::fromUtf8(c.code)) << c.channel;
    }
}

TEST_F(VelmoraPayMethodsTest, AFreshChooserShowsOnlyTheMethodsAndOnlinePaymentOpensItsRows)
{
    EXPECT_EQ(chooser.selectedMethod(), 1u);
    EXPECT_EQ(chooser.selectedSubmethod(), 1u);
    EXPECT_EQ(chooser.selectedChannel(), 1u);
    QWidget* view = chooser.view();
    // One row's height serves as the unit, so the expected heights are row counts and do not
    // depend on the pixels.
    const int row = chooser.methodContainer()->height();
    EXPECT_EQ(view->height(), row);
    EXPECT_FALSE(visible(chooser.submethodContainer()));
    EXPECT_EQ(chooser.payMethodForVelmoraSubmitter(), QStringLiteral("2"));
    EXPECT_EQ(chooser.payChannelForVelmoraSubmitter(), QStringLiteral("4"));
    picture(QStringLiteral("VelmoraPayMethods_method1"));

    listen();
    chooser.methodItems().last()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(chooser.selectedMethod(), 2u);
    EXPECT_EQ(view->height(), 3 * row);
    // Both reports carry the new height of three rows, and the one before the change comes first.
    EXPECT_EQ(heard, QStringList({QStringLiteral("will %1").arg(3 * row), QStringLiteral("did %1").arg(3 * row)}));
    EXPECT_TRUE(visible(chooser.channelContainer()));
    picture(QStringLiteral("VelmoraPayMethods_both"));

    // A tap on the selected button does nothing.
    heard.clear();
    chooser.methodItems().last()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(heard.isEmpty());

    chooser.hideViews({chooser.channelContainer()});
    // Hiding a row that is already hidden must not take its height off twice: the view goes from
    // three rows to two, not to one. Showing a visible row below adds nothing either.
    chooser.hideViews({chooser.channelContainer()});
    EXPECT_EQ(view->height(), 2 * row);
    chooser.showViews({chooser.submethodContainer()});
    EXPECT_EQ(view->height(), 2 * row);
}

TEST_F(VelmoraPayMethodsTest, OnlineOnlyWithDepositOnlyAsTheFormSetsItUp)
{
    listen();
    chooser.setMethodContainerVisable(false);
    chooser.setSubmethodContainerVisable(true);
    chooser.setChannelContainerVisable(true);
    // The containers are set up before the method is chosen. With the method row off, the height
    // is that of the two remaining rows.
    chooser.setSelectedMethod(2);
    QWidget* view = chooser.view();
    const int row = chooser.submethodContainer()->height();
    EXPECT_EQ(view->height(), 2 * row);
    EXPECT_FALSE(visible(chooser.methodContainer()));
    picture(QStringLiteral("VelmoraPayMethods_online"));

    heard.clear();
    chooser.disableSubmethod(1);
    chooser.setSelectedSubmethod(2);
    // A zero amount leaves the figure out of the button's title, and 300 adds it.
    chooser.setSubscription(Amount::fromYuan(0));
    EXPECT_EQ(chooser.submethodItems().last()->titleForState(UIControlStateNormal), QStringLiteral("支付订金"));
    chooser.setSubscription(Amount::fromYuan(300));
    EXPECT_EQ(chooser.submethodItems().last()->titleForState(UIControlStateNormal), QStringLiteral("支付订金300元"));
    // Only the selection reports. Disabling a submethod and changing the amount stay silent, and
    // neither resizes the view.
    EXPECT_EQ(heard, QStringList({QStringLiteral("sub 2")}));
    EXPECT_FALSE(chooser.submethodItems().first()->isEnabled());
    EXPECT_EQ(chooser.payMethodForVelmoraSubmitter(), QStringLiteral("1"));
    picture(QStringLiteral("VelmoraPayMethods_deposit"));

    // An unknown channel clears the row instead of leaving the former button selected.
    chooser.setSelectedChannel(7);
    for (UIButton* button : chooser.channelItems())
        EXPECT_FALSE(button->isSelected());

    // The view is dropped while the selection and the amount stay in the chooser. The next call of
    // view() must build the rows again from them.
    chooser.releaseMemory();
    EXPECT_FALSE(chooser.isViewLoaded());
    view = chooser.view();
    EXPECT_EQ(view->height(), 2 * row);
    EXPECT_TRUE(chooser.submethodItems().last()->isSelected());
    EXPECT_EQ(chooser.submethodItems().last()->titleForState(UIControlStateNormal), QStringLiteral("支付订金300元"));
}

TEST_F(VelmoraPayMethodsTest, AnAnimatedStepReportsItsEndOnlyWhenItFinished)
{
    // The view is built before listening starts, so its construction adds nothing to the count.
    chooser.view();
    listen();
    chooser.setAnimated(true);
    UIAnimationSettings::setAnimationsEnabled(true);
    chooser.setSelectedMethod(2);
    EXPECT_EQ(heard.size(), 1);
    TestSupport::spin(150);
    // At 150 ms the animation still runs, so only the report before the change has come.
    EXPECT_EQ(heard.size(), 1);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return heard.size() == 2; }, 2000));

    // Dropped before the end: no report.
    chooser.setSelectedMethod(1);
    chooser.releaseMemory();
    TestSupport::spin(400);
    // Two reports from the first step and the opening one of the second. The closing one must not
    // come after the view was dropped.
    EXPECT_EQ(heard.size(), 3);
    // The switch is static and would outlast this test, so it is turned off again.
    UIAnimationSettings::setAnimationsEnabled(false);
}
