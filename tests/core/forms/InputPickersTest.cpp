/*
 * Drives three screens that ask for one value: the cancel reasons, the licence kinds and a single
 * line of text. Each gets a target and a callback before it is pushed; the right button or the
 * return key checks the answer, hands the text to the callback and pops the screen. The callbacks
 * append to `received`, so a test can tell an answer given once from one given twice or not at
 * all. A refused answer shows an alert and leaves the screen on top.
 */
#include "FormScreenFixture.h"
#include "TestSupport.h"

#include "core/forms/DriverLicenceSelectorController.h"
#include "core/forms/LineInputController.h"
#include "core/forms/OrderCancelController.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

namespace
{
class InputPickersTest : public FormScreenFixture
{
protected:
    static void tapRight(UIViewController* screen)
    {
        qobject_cast<UIControl*>(ViewControllerExt::obtainNavRightButton(screen))
            ->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    static void tapBack(UIViewController* screen)
    {
        qobject_cast<UIControl*>(ViewControllerExt::obtainBackButton(screen))
            ->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    // The alert on screen, answered and gone; its message, else null.
    static QString takeAlert()
    {
        UIAlertView* alert = UIAlertView::topAlert();
        // The null string matters: callers use `isNull()` to tell no alert from an alert with an
        // empty message.
        if (!alert)
            return QString();
        // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that
        // return void.
        EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
        const QString message = alert->message();
        alert->tapButtonAtIndex(0);
        return message;
    }
    static QStringList checkedRows(UITableView* table)
    {
        QStringList rows;
        // Looks at cells in view only, so a ticked row that is scrolled away is not reported.
        for (UITableViewCell* cell : table->visibleCells()) {
            if (cell->accessoryType() == UITableViewCell::AccessoryCheckmark)
                rows << cell->textLabel()->text();
        }
        return rows;
    }
    OrderCancelController* pushCancel()
    {
        auto* screen = new OrderCancelController(UITableView::StyleGrouped);
        // The target stands for the receiver's lifetime: the callback runs only while that object
        // exists, though the lambda itself never uses it.
        screen->setTarget(&target);
        screen->setAction([this](const QString& text) { received << text; });
        push(screen);
        return screen;
    }
    DriverLicenceSelectorController* makeLicence()
    {
        auto* screen = new DriverLicenceSelectorController(UITableView::StyleGrouped);
        screen->setTarget(&target);
        screen->setAction([this](const QString& text) { received << text; });
        return screen;
    }
};
} // namespace

TEST_F(InputPickersTest, CancelNeedsAReasonAndHandsBackOnlyItsText)
{
    OrderCancelController* screen = pushCancel();
    UITableView* table = screen->tableView();
    EXPECT_EQ(screen->title(), QStringLiteral("取消订单"));
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    // A reason is a pair of code and text. With ten rows, the last one, "其它", is row 9 in the taps
    // below.
    EXPECT_EQ(screen->reasons().last(), std::make_pair(QStringLiteral("99"), QStringLiteral("其它")));
    TestSupport::savePicture(&window, QStringLiteral("order_cancel_reasons"));

    // Nothing is chosen yet, so the button must alert and keep the screen instead of handing back
    // an empty reason.
    tapRight(screen);
    EXPECT_EQ(takeAlert(), QStringLiteral("请告诉我们取消的原因，以帮助我们完善服务"));
    EXPECT_EQ(top(), screen);

    tapRow(table, IndexPath{0, 1});
    EXPECT_EQ(checkedRows(table), QStringList{QStringLiteral("改租其他车型")});
    // Tapping the chosen row again keeps the choice.
    tapRow(table, IndexPath{0, 1});
    EXPECT_EQ(screen->obtainReasons(), QStringLiteral("改租其他车型"));
    tapRow(table, IndexPath{0, 3});
    EXPECT_EQ(checkedRows(table), QStringList{QStringLiteral("未能满足押金/预授权要求")});

    // "其它" asks for a text of its own.
    tapRow(table, IndexPath{0, 9});
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(screen->textField()->placeholder(), QStringLiteral("请输入您取消订单的其他原因"));
    // Choosing "其它" is not enough while its field is empty: the same alert comes up and nothing is
    // handed back.
    tapRight(screen);
    EXPECT_EQ(takeAlert(), QStringLiteral("请告诉我们取消的原因，以帮助我们完善服务"));
    EXPECT_TRUE(received.isEmpty());

    tapRow(table, IndexPath{1, 0});
    typeInto(screen->textField(), QStringLiteral("航班取消"));
    // The field sits above the keyboard while the customer types.
    const QRectF fieldRow = table->rectForRowAtIndexPath(IndexPath{1, 0}).translated(0, -table->contentOffset().y());
    // The rectangle was moved from content to view coordinates, so 0 is the visible top of the
    // table. The lower limit is the table's height less the keyboard's.
    EXPECT_GE(fieldRow.top(), 0);
    EXPECT_LE(fieldRow.bottom(), table->height() - KeyboardService::sharedService().keyboardHeight());
    TestSupport::savePicture(&window, QStringLiteral("order_cancel_other"));
    tapRight(screen);
    // The typed text is the whole answer: neither the code "99" nor the row's own title comes with
    // it.
    EXPECT_EQ(received, QStringList{QStringLiteral("航班取消")});
    EXPECT_EQ(top(), home);
}

TEST_F(InputPickersTest, CancelKeepsTheTypedTextWhileTheFieldComesAndGoes)
{
    OrderCancelController* screen = pushCancel();
    UITableView* table = screen->tableView();
    tapRow(table, IndexPath{0, 9});
    UITableViewCell* holder = table->cellForRowAtIndexPath(IndexPath{1, 0});
    ASSERT_NE(holder, nullptr);
    // The cell only borrows the field as a child. It has to be taken out before its section goes,
    // since a Qt parent deletes its children and the typed text would go with them.
    EXPECT_EQ(screen->textField()->parentWidget(), holder->contentView());
    screen->textField()->setText(QStringLiteral("价格太贵"));

    tapRow(table, IndexPath{0, 0});
    EXPECT_EQ(table->numberOfSections(), 1);
    // Without a parent the field belongs to no widget, so the screen has to keep it alive until
    // "其它" is chosen again.
    EXPECT_EQ(screen->textField()->parentWidget(), nullptr);
    EXPECT_EQ(screen->obtainReasons(), QStringLiteral("行程计划改变"));

    tapRow(table, IndexPath{0, 9});
    EXPECT_EQ(screen->textField()->text(), QStringLiteral("价格太贵"));
    // The return key ends editing and finishes like "完成".
    screen->textField()->becomeFirstResponder();
    pressReturn(screen->textField());
    EXPECT_FALSE(screen->textField()->isFirstResponder());
    EXPECT_EQ(received, QStringList{QStringLiteral("价格太贵")});
}

TEST_F(InputPickersTest, BackLeavesWithoutAnswerAndAGoneTargetHearsNothing)
{
    QPointer<OrderCancelController> screen = pushCancel();
    // A reason is chosen before leaving, so an empty `received` shows that the back button
    // discards a valid choice.
    tapRow(screen->tableView(), IndexPath{0, 5});
    tapBack(screen);
    EXPECT_EQ(top(), home);
    EXPECT_TRUE(received.isEmpty());

    auto* gone = new QObject;
    DriverLicenceSelectorController* licence = makeLicence();
    // Replaces the fixture's target by an object that is deleted before the answer. The screen has
    // a preset kind and so a valid answer to give; it must still close, but without running the
    // callback.
    licence->setTarget(gone);
    delete gone;
    push(licence);
    tapRight(licence);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(top(), home);
}

TEST_F(InputPickersTest, LicenceKindsPresetsAndOwnText)
{
    DriverLicenceSelectorController* screen = makeLicence();
    push(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("驾驶证类型"));
    EXPECT_EQ(screen->preferences().size(), 7);
    // A new screen starts with the first kind already chosen, so the right button can answer at
    // once without an alert.
    EXPECT_EQ(checkedRows(screen->tableView()), QStringList{QStringLiteral("中国驾照")});
    TestSupport::savePicture(&window, QStringLiteral("driver_licence_kinds"));
    tapRight(screen);
    EXPECT_EQ(received, QStringList{QStringLiteral("中国驾照")});

    screen = makeLicence();
    screen->setText(QStringLiteral("国际驾照(IDP)"));
    EXPECT_EQ(screen->selectedIndex(), 3u);
    // An empty text is no request to clear: the kind chosen before stays at index 3.
    screen->setText(QString());
    EXPECT_EQ(screen->selectedIndex(), 3u);
    push(screen);
    EXPECT_EQ(checkedRows(screen->tableView()), QStringList{QStringLiteral("国际驾照(IDP)")});
    EXPECT_EQ(screen->tableView()->numberOfSections(), 1);

    // A text that matches no listed kind selects the last one, index 6 of seven, and goes into its
    // own field. The screen is already showing, so the table must gain its second section at once.
    screen->setText(QStringLiteral("香港驾照"));
    EXPECT_EQ(screen->selectedIndex(), 6u);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen->textField()->text(), QStringLiteral("香港驾照"));
    EXPECT_EQ(screen->textField()->placeholder(), QStringLiteral("请填写您的驾驶证类型"));
    TestSupport::savePicture(&window, QStringLiteral("driver_licence_other"));

    // Choosing a kind by tap; the last kind with an empty field alerts.
    tapRow(screen->tableView(), IndexPath{0, 4});
    EXPECT_EQ(screen->obtainValue(), QStringLiteral("美国驾照"));
    tapRow(screen->tableView(), IndexPath{0, 6});
    // Empties the field because it may still hold the text set earlier, which would count as an
    // answer.
    screen->textField()->setText(QString());
    tapRight(screen);
    EXPECT_EQ(takeAlert(), QStringLiteral("请选择您的驾驶证类型，这关系到您是否能成功提车哦"));
    // An index past the list is no choice either.
    screen->setSelectedIndex(42);
    EXPECT_TRUE(checkedRows(screen->tableView()).isEmpty());
    tapRight(screen);
    // Index 42 leaves nothing ticked, and the button must refuse it just as it refuses an empty
    // field.
    EXPECT_FALSE(takeAlert().isNull());
    EXPECT_EQ(top(), screen);

    tapRow(screen->tableView(), IndexPath{0, 6});
    typeInto(screen->textField(), QStringLiteral("台湾驾照"));
    pressReturn(screen->textField());
    // One answer from the first screen and one from the second: the refused attempts in between
    // added nothing.
    EXPECT_EQ(received, (QStringList{QStringLiteral("中国驾照"), QStringLiteral("台湾驾照")}));
    EXPECT_EQ(top(), home);
}

TEST_F(InputPickersTest, LineInputShowsItsSettingsAndHandsBackTheText)
{
    auto* screen = new LineInputController;
    ViewControllerExt::setTitle(screen, QStringLiteral("发票抬头"));
    screen->setHint(QStringLiteral("请输入发票抬头"));
    screen->setTip(QStringLiteral("发票将随车辆交付时提供"));
    screen->setText(QStringLiteral("上海"));
    // All settings are made before the push and must show in the field and label once the screen
    // is up.
    screen->setKeyboardType(UIKeyboardTypeEmailAddress);
    screen->setTarget(&target);
    screen->setSelector([this](const QString& text) { received << text; });
    push(screen);

    ASSERT_NE(screen->textField(), nullptr);
    // The screen puts "* " in front of a tip; the caller passes the bare text.
    EXPECT_EQ(screen->label()->text(), QStringLiteral("* 发票将随车辆交付时提供"));
    EXPECT_EQ(screen->textField()->text(), QStringLiteral("上海"));
    EXPECT_EQ(screen->textField()->placeholder(), QStringLiteral("请输入发票抬头"));
    EXPECT_EQ(screen->textField()->keyboardType(), UIKeyboardTypeEmailAddress);
    // The field takes the focus without a tap, which also brings up the keyboard.
    EXPECT_TRUE(screen->textField()->isFirstResponder());
    EXPECT_TRUE(KeyboardService::sharedService().isVisible());
    typeInto(screen->textField(), QStringLiteral("某某公司"));
    TestSupport::savePicture(&window, QStringLiteral("line_input"));

    tapRight(screen);
    // Typing continued after the preset "上海", so the preset and the typed part come back as one
    // text.
    EXPECT_EQ(received, QStringList{QStringLiteral("上海某某公司")});
    EXPECT_EQ(top(), home);
    EXPECT_FALSE(KeyboardService::sharedService().isVisible());
}

TEST_F(InputPickersTest, LineInputReturnKeyAndAnEmptyTip)
{
    // A null and an empty string are different values in Qt. Neither may produce a lone "* " in
    // the label.
    for (const QString& tip : {QString(), QStringLiteral("")}) {
        // A weak pointer, as the return key pops the screen and the pop may destroy it.
        QPointer<LineInputController> screen = new LineInputController;
        screen->setTip(tip);
        screen->setTarget(&target);
        screen->setSelector([this](const QString& text) { received << text; });
        push(screen);
        // The label stays as the interface file has it.
        EXPECT_TRUE(screen->label()->text().isEmpty());
        pressReturn(screen->textField());
        EXPECT_EQ(top(), home);
    }
    // An empty text goes back unchanged.
    EXPECT_EQ(received, (QStringList{QString(), QString()}));
}
