/*
 * Tests the rows that booking forms are built of: option rows that are ticked, counted on a wheel,
 * filled in on a text screen or picked from fields, and plain detail lines with a title and a
 * value. Taps go through real mouse clicks; a row changes its own value first-hand and tells its
 * owner through a callback, which records the row in `told`. Setters called by code must leave
 * `told` empty. Rows with a text open a LineInputController on the same navigation stack, so these
 * tests also follow the answer back to the row.
 */
#include "FormScreenFixture.h"
#include "TestSupport.h"

#include "core/forms/LineInputController.h"
#include "core/forms/OrderFormItem1.h"
#include "core/forms/OrderFormItem2.h"
#include "core/forms/PayItem.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"

#include <QFontMetricsF>
#include <QSet>
#include <QStringList>

#include <memory>

namespace
{
// A form page holding the rows under test, as the booking forms stack them.
class OrderFormWidgetsTest : public FormScreenFixture
{
protected:
    OrderFormWidgetsTest()
    {
        page = new UIViewController;
        ViewControllerExt::setTitle(page, QStringLiteral("填写订单"));
        // The page must be on the stack before rows are tapped, as a text row pushes its input
        // screen there and the tests expect to come back to this page.
        push(page);
        ViewExt::setBackgroundColor(page->view(), QColor(241, 241, 241));
    }

    // Builds a row as a form would. The page's view becomes its owner, so a test need not delete
    // it, but may do so early to see what happens.
    PayItem* addRow(int style, const QString& title, float price = 50)
    {
        PayItem* item = PayItem::loadFromNib();
        item->setParent(page->view());
        // Rows are stacked 48 apart: the first lies at y 10, the third at 10 + 48 * 2 = 106.
        item->move(10, 10 + 48 * rows++);
        // Changing a widget's parent hides it in Qt, so it has to be shown again to take clicks.
        item->show();
        item->setStyle(style);
        item->setTitle(title);
        item->setCurrency(QStringLiteral("￥"));
        item->setUnits(QStringLiteral("天"));
        item->setPrice(Amount::fromYuan(price));
        item->setOwner(&target);
        // Keeps the row's address only. A test may compare it after the row is gone, but must not
        // follow it.
        item->setSelector([this](PayItem* changed) { told << changed; });
        return item;
    }
    // Reads the titles from the row, which supplies the wheel's contents, for as many rows as the
    // wheel itself reports.
    static QStringList wheelTitles(PayItem* item)
    {
        UIPickerView* wheel = item->sheetPicker()->picker();
        QStringList titles;
        for (int row = 0; row < wheel->numberOfRowsInComponent(0); ++row)
            titles << item->pickerViewTitleForRowForComponent(wheel, row, 0);
        return titles;
    }
    static void tap(UIControl* control) { QTest::mouseClick(control, Qt::LeftButton); }
    // Opens the wheel with a tap, turns it to the row and taps "完成".
    void chooseOnWheel(PayItem* item, int row)
    {
        tap(item->ControlClick());
        ActionSheetPicker* sheet = item->sheetPicker();
        // A failure here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(sheet->isShowing());
        // Turning the wheel by code does not choose anything yet: the row takes the value when
        // "完成" is tapped.
        sheet->picker()->selectRow(row, 0, false);
        tap(qobject_cast<UIControl*>(ViewExt::viewWithTag(sheet->toolbar(), ActionSheetPicker::kDoneTag)));
    }

    UIViewController* page = nullptr;
    int rows = 0;
    QList<PayItem*> told;
};
} // namespace

TEST_F(OrderFormWidgetsTest, OwnerHearsTheCustomerNeverItsOwnSetters)
{
    PayItem* tick = addRow(PayItem::StyleCheck, QStringLiteral("儿童座椅"));
    PayItem* count = addRow(PayItem::StyleCount, QStringLiteral("GPS导航"));
    count->setCount(5);
    PayItem* input = addRow(PayItem::StyleInput, QStringLiteral("发票"), 0);

    // From here to the check of `told`, each kind of row is changed by code only.
    tick->setCheck(true);
    EXPECT_TRUE(tick->btnCheck()->isSelected());
    // Unticks the row again, so that the tap below has to tick it.
    tick->setValue(0);
    count->setValue(3);
    input->setCheck(true);
    EXPECT_TRUE(told.isEmpty());

    tap(tick->ControlClick());
    EXPECT_EQ(told, QList<PayItem*>{tick});
    EXPECT_TRUE(tick->isChecked());
    // The tick box works as well as the area around it: this second tap takes the value from 1
    // back to 0.
    tap(tick->btnCheck());
    EXPECT_EQ(tick->value(), 0);

    told.clear();
    chooseOnWheel(count, 2);
    EXPECT_EQ(told, QList<PayItem*>{count});
    EXPECT_EQ(count->value(), 2);

    told.clear();
    // A ticked text row would only be unticked by the tap. Clearing it first makes the tap open
    // the input screen.
    input->setCheck(false);
    tap(input->ControlClick());
    auto* screen = qobject_cast<LineInputController*>(top());
    ASSERT_NE(screen, nullptr);
    typeInto(screen->textField(), QStringLiteral("个人"));
    pressReturn(screen->textField());
    // The row is reported once, when the text arrives, and not already when the input screen
    // opened.
    EXPECT_EQ(told, QList<PayItem*>{input});
    EXPECT_EQ(top(), page);

    // An owner that went away hears nothing.
    told.clear();
    auto* gone = new QObject;
    tick->setOwner(gone);
    delete gone;
    tap(tick->ControlClick());
    EXPECT_TRUE(told.isEmpty());
    // Only the report is dropped; the row still follows the tap.
    EXPECT_TRUE(tick->isChecked());
}

TEST_F(OrderFormWidgetsTest, CountWheelOffersNotNeededThenBookings)
{
    PayItem* item = addRow(PayItem::StyleCount, QStringLiteral("GPS导航"));
    // The count is the number of wheel rows, with "不需要" as row 0. A count of 5 thus allows at most
    // 4 bookings.
    item->setCount(5);
    EXPECT_EQ(wheelTitles(item),
        (QStringList{QStringLiteral("不需要"), QStringLiteral("预定1个"), QStringLiteral("预定2个"),
            QStringLiteral("预定3个"), QStringLiteral("预定4个")}));
    EXPECT_FALSE(item->btnCheck()->isVisible());

    chooseOnWheel(item, 3);
    EXPECT_EQ(item->lblValue()->text(), QStringLiteral("3"));
    // The price is bold while something is booked and plain again at 0, as the last check shows.
    EXPECT_TRUE(item->lblPrice()->font().bold());
    // The wheel stands where it was left.
    tap(item->ControlClick());
    EXPECT_EQ(item->sheetPicker()->picker()->selectedRowInComponent(0), 3);
    EXPECT_EQ(item->sheetPicker()->obtainTitle(), QStringLiteral("GPS导航"));
    TestSupport::savePicture(&window, QStringLiteral("pay_item_count_wheel"));
    // Leaving by the cancel button keeps the value of 3.
    tap(qobject_cast<UIControl*>(ViewExt::viewWithTag(item->sheetPicker()->toolbar(), ActionSheetPicker::kCancelTag)));
    EXPECT_EQ(item->value(), 3);

    chooseOnWheel(item, 0);
    EXPECT_EQ(item->value(), 0);
    // Zero is shown as an empty text, not as "0".
    EXPECT_TRUE(item->lblValue()->text().isEmpty());
    EXPECT_FALSE(item->lblPrice()->font().bold());
}

TEST_F(OrderFormWidgetsTest, FieldsComeAfterANullNotNeeded)
{
    PayItem* item = addRow(PayItem::StyleFields, QStringLiteral("车型不符时"));
    // A list of maps with one pair each, title to value. A single QVariantMap would sort the
    // fields by title and lose the order given. The values may be of different types, here a
    // string and a number.
    item->setFields({QVariantMap{{QStringLiteral("同级车型"), QStringLiteral("same")}},
        QVariantMap{{QStringLiteral("取消订单"), 7}}});
    // Two fields make three wheel rows, because "不需要" is put in front as row 0 and has an invalid
    // value. Row 2 is therefore the second field.
    EXPECT_EQ(item->count(), 3);
    EXPECT_EQ(wheelTitles(item),
        (QStringList{QStringLiteral("不需要"), QStringLiteral("同级车型"), QStringLiteral("取消订单")}));
    EXPECT_EQ(item->obtainFieldKey(0), QStringLiteral("不需要"));
    EXPECT_FALSE(item->obtainFieldValue(0).isValid());

    chooseOnWheel(item, 2);
    EXPECT_EQ(item->value(), 2);
    EXPECT_EQ(item->obtainSelectedFieldKey(), QStringLiteral("取消订单"));
    EXPECT_EQ(item->obtainSelectedFieldValue(), QVariant(7));
    EXPECT_TRUE(item->btnCheck()->isSelected());

    // Indexes outside the fields answer nothing.
    for (int index : {-1, 3, 100}) {
        EXPECT_TRUE(item->obtainFieldKey(index).isNull()) << index;
        EXPECT_FALSE(item->obtainFieldValue(index).isValid()) << index;
    }

    // No fields at all: an empty wheel whose "完成" changes nothing.
    told.clear();
    item->setFields({});
    // An empty list gives 0 and not 1: "不需要" is added only when there is something to refuse.
    EXPECT_EQ(item->count(), 0);
    EXPECT_TRUE(item->fields().isEmpty());
    EXPECT_EQ(item->sheetPicker()->picker()->numberOfRowsInComponent(0), 0);
    chooseOnWheel(item, 0);
    // The old value of 2 outlives the fields it pointed into, so a lookup of the selected field
    // has to give null for it.
    EXPECT_EQ(item->value(), 2);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(item->obtainSelectedFieldKey().isNull());
}

TEST_F(OrderFormWidgetsTest, PriceText)
{
    PayItem* item = addRow(PayItem::StyleCheck, QStringLiteral("保险"));
    // The slash comes only with a unit, whether the unit is empty or null. A price of 0 reads "免费"
    // whatever the currency and unit, and whole figures carry no decimals.
    const struct {
        float price;
        const char* currency;
        const char* units;
        const char* text;
    } cases[] = {
        {50, "￥", "天", "￥ 50/天"},
        {12.5f, "￥", "次", "￥ 12.5/次"},
        {80, "￥", "", "￥ 80"},
        {80, "￥", nullptr, "￥ 80"},
        {1234567, "$", nullptr, "$ 1234567"},
        {0, "￥", "天", "免费"},
        {0, "$", nullptr, "免费"},
        // A negative figure is no price: never free.
        {-3, "￥", "天", "价格待确认"},
    };
    for (const auto& c : cases) {
        item->setUnits(c.units ? QString::fromUtf8(c.units) : QString());
        item->setCurrency(QString::fromUtf8(c.currency));
        // The price is set last, so the text checked below has the case's unit and currency in it.
        item->setPrice(Amount::fromYuan(c.price));
        EXPECT_EQ(item->lblPrice()->text(), QString::fromUtf8(c.text)) << c.price;
    }
    item->hidePriceLabel(true);
    EXPECT_TRUE(item->lblPrice()->isHidden());
}

TEST_F(OrderFormWidgetsTest, AnOptionWithoutAPriceShowsItsWholeTitle)
{
    // The title is chosen too long for its normal width, so it fits only if the row gives it the
    // room of the hidden price.
    PayItem* item = addRow(PayItem::StyleCheck, QStringLiteral("免费升级为同级或更高级车型"), 0);
    item->hidePriceLabel(true);
    const QRect title = item->lblTitle()->geometry();
    EXPECT_GE(title.width(), item->lblTitle()->fontMetrics().horizontalAdvance(item->lblTitle()->text()));
    // The title may grow over the price label's place but not beyond its right edge.
    EXPECT_LE(title.right(), item->lblPrice()->geometry().right());
    // With its price shown again the title has its width of before.
    item->hidePriceLabel(false);
    // A newly loaded row supplies the normal width, so the test needs no fixed number. It has no
    // parent, hence the owning pointer.
    const std::unique_ptr<PayItem> fresh(PayItem::loadFromNib());
    EXPECT_EQ(item->lblTitle()->width(), fresh->lblTitle()->width());
}

TEST_F(OrderFormWidgetsTest, ExplanationsOfTheFixedCodesAndTheOwnersText)
{
    PayItem* item = addRow(PayItem::StyleCheck, QStringLiteral("取消免责"));
    // Code 0 means that there is nothing to explain, so the button is hidden.
    item->setDetail(0);
    EXPECT_TRUE(item->btnDetail()->isHidden());

    // The first three codes bring their own explanation; 1001 has none and shows the owner's text.
    // Paragraphs are parted by an empty line, so a text without one counts as 1.
    const struct {
        int code;
        const char* start;
        int paragraphs;
    } cases[] = {
        {52, "取消免责保护：是租车公司的一种可自选的增值服务，对客户临时取消租车服务预订的一种免责保障。", 1},
        {53, "不计免赔险（SDEW），又叫“标准自付额免责险”或“自车辆损害补偿制度”，为可自选购买的保险。", 6},
        {739282321, "车辆碰撞险补充保障，又称“Damage Excess Refund”，由第三方保险公司提供保障。", 4},
        {1001, "本店自有说明", 1},
    };
    for (const auto& c : cases) {
        item->setDetail(c.code);
        // Set after every code, also those with a fixed text, to show that the owner's text never
        // takes the place of the fixed beginning.
        item->setDetailMes(QStringLiteral("本店自有说明"));
        EXPECT_FALSE(item->btnDetail()->isHidden());
        tap(item->btnDetail());
        UIAlertView* alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QStringLiteral("取消免责"));
        EXPECT_TRUE(alert->message().startsWith(QString::fromUtf8(c.start))) << c.code;
        EXPECT_EQ(alert->message().split(QStringLiteral("\n\n")).size(), c.paragraphs) << c.code;
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
        if (c.code == 53)
            TestSupport::savePicture(&window, QStringLiteral("pay_item_explanation"));
        // The alert has to go before the next turn, or `topAlert` could still find this one.
        alert->tapButtonAtIndex(0);
    }
    // The row holds the last case here, code 1001, which falls back on the owner's text.
    EXPECT_TRUE(item->detailMes().endsWith(QStringLiteral("本店自有说明")));
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(OrderFormWidgetsTest, TextRowOpensTheInputAndTapsOffWithoutIt)
{
    PayItem* item = addRow(PayItem::StyleInput, QStringLiteral("发票抬头"), 0);
    item->setHint(QStringLiteral("个人或公司名称"));
    item->setTip(QStringLiteral("发票随车交付"));
    // The text already in the row is passed to the input screen, so typing "三" there completes it
    // to "张三".
    item->setText(QStringLiteral("张"));
    item->setKeyboardType(UIKeyboardTypeNamePhonePad);

    tap(item->ControlClick());
    auto* screen = qobject_cast<LineInputController*>(top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), QStringLiteral("发票抬头"));
    EXPECT_EQ(screen->hint(), QStringLiteral("个人或公司名称"));
    EXPECT_EQ(screen->tip(), QStringLiteral("发票随车交付"));
    EXPECT_EQ(screen->textField()->text(), QStringLiteral("张"));
    EXPECT_EQ(screen->keyboardType(), UIKeyboardTypeNamePhonePad);
    typeInto(screen->textField(), QStringLiteral("三"));
    // Finishes without the return key; the text goes to the row, which stores it and ticks itself.
    screen->responseAndBack();
    EXPECT_EQ(item->text(), QStringLiteral("张三"));
    EXPECT_TRUE(item->isChecked());

    // Tapped again, the row is undone without the input; the text stays.
    told.clear();
    tap(item->ControlClick());
    EXPECT_EQ(top(), page);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("张三"));
    // Undoing a row is a customer's change as well, so the owner hears of it once.
    EXPECT_EQ(told, QList<PayItem*>{item});

    // A blank text leaves the row unchosen.
    for (const QString& blank : {QString(), QStringLiteral(""), QStringLiteral("   ")}) {
        // The row is unticked at this point, so the check shows that an empty text, or one of
        // spaces only, does not tick it.
        item->inputDone(blank);
        EXPECT_FALSE(item->isChecked()) << blank.size();
    }
}

TEST_F(OrderFormWidgetsTest, PictureOfEveryStyle)
{
    PayItem* tick = addRow(PayItem::StyleCheck, QStringLiteral("儿童座椅"), 30);
    tick->setCheck(true);
    tick->setDetail(52);
    addRow(PayItem::StyleCheck, QStringLiteral("异地还车"), 0);
    PayItem* count = addRow(PayItem::StyleCount, QStringLiteral("GPS导航"), 20);
    count->setCount(5);
    count->setValue(2);
    PayItem* input = addRow(PayItem::StyleInput, QStringLiteral("发票"), 0);
    input->setUnits(QString());
    input->setCheck(true);
    PayItem* fields = addRow(PayItem::StyleFields, QStringLiteral("车型不符时"), 0);
    // One field gives the wheel two rows, so value 1 below is "升级车型" and 0 would be "不需要".
    fields->setFields({QVariantMap{{QStringLiteral("升级车型"), 1}}});
    fields->setValue(1);
    fields->setDetail(53);
    PayItem* fixed = addRow(PayItem::StyleCheck, QStringLiteral("基本保险"), 50);
    fixed->setCheck(true);
    // Both the box and the area around it are disabled, since either one would untick the row on a
    // tap.
    fixed->btnCheck()->setEnabled(false);
    fixed->ControlClick()->setEnabled(false);

    OrderFormItem1* line = OrderFormItem1::loadFromNib();
    line->setParent(page->view());
    line->setTitle(QStringLiteral("取车门店"));
    line->setField(QStringLiteral("上海市浦东新区世纪大道100号环球金融中心地下二层停车场"));
    // Six rows were added, so this line starts at 10 + 48 * 6 + 8 = 306, just below them.
    line->move(10, 10 + 48 * rows + 8);
    line->show();
    OrderFormItem2* total = OrderFormItem2::loadFromNib();
    total->setParent(page->view());
    total->setTitle(QStringLiteral("订单总额"));
    total->setPrice(Amount::fromYuan(380.5f), QStringLiteral("￥"));
    // Placed from the bottom of the line above, whose height depends on its text. The text must
    // therefore be set before this position is worked out.
    total->move(10, ViewExt::maxY(line) + 6);
    total->show();
    TestSupport::savePicture(&window, QStringLiteral("pay_item_styles"));
    EXPECT_TRUE(told.isEmpty());
}

TEST(OrderFormItemsTest, DetailLinesShowTitleTextAndPrice)
{
    // Loaded without a parent, so the test owns the line and needs no window.
    std::unique_ptr<OrderFormItem1> line(OrderFormItem1::loadFromNib());
    ASSERT_NE(line, nullptr);
    line->setTitle(QStringLiteral("租期"));
    // This kind of line adds the full-width colon itself. The price line further down shows its
    // title as given.
    EXPECT_EQ(line->lblTitle()->text(), QStringLiteral("租期："));
    EXPECT_EQ(line->lblTitle()->textAlignment(), UITextAlignmentLeft);
    EXPECT_LT(line->lblTitle()->width(), 90);

    // Numbers are shown without extra decimals, and an invalid value gives an empty text instead
    // of a placeholder.
    const struct {
        QVariant field;
        const char* text;
    } cases[] = {
        {QVariant(3), "3"}, {QVariant(2.5), "2.5"}, {QVariant(QStringLiteral("已确认")), "已确认"}, {QVariant(), ""}};
    for (const auto& c : cases) {
        line->setField(c.field);
        EXPECT_EQ(line->lblField()->text(), QString::fromUtf8(c.text));
    }
    line->setField(QStringLiteral("北京首都国际机场T3航站楼到达层租车服务中心，请在出口处等候工作人员"));
    EXPECT_GT(line->lblField()->height(), 24);
    // The line takes the height of its wrapped value, so whatever is stacked below has to be
    // placed after the value is set.
    EXPECT_EQ(line->height(), line->lblField()->height());

    std::unique_ptr<OrderFormItem2> price(OrderFormItem2::loadFromNib());
    ASSERT_NE(price, nullptr);
    price->setTitle(QStringLiteral("租车费用"));
    EXPECT_EQ(price->lblTitle()->text(), QStringLiteral("租车费用"));
    price->setPrice(Amount::fromYuan(120.5f), QStringLiteral("￥"));
    EXPECT_EQ(price->lblPrice()->text(), QStringLiteral("￥ 120.5"));
    // The call without a currency shows the bare figure, with no leading space.
    price->setPrices(Amount::fromYuan(80));
    EXPECT_EQ(price->lblPrice()->text(), QStringLiteral("80"));
    // Large amounts and float noise read as money, never "1.23457e+06" or "19.99000".
    price->setPrices(Amount::fromYuan(1234567.5f));
    EXPECT_EQ(price->lblPrice()->text(), QStringLiteral("1234567.5"));
    price->setPrice(Amount::fromYuan(19.99f), QStringLiteral("USD"));
    EXPECT_EQ(price->lblPrice()->text(), QStringLiteral("USD 19.99"));
}

// A detail line shows its whole value in the field's box, a second value too: drawn, the lines
// hold every character (no ellipsis, none dropped), each fits the box, and the line is as tall
// as the lines.
TEST(OrderFormItemsTest, LongValuesShowWholeAndTheLineGrowsWithThem)
{
    // The line counts go with the field's width of 190, checked below. The second address has no
    // space to wrap at, so it must be broken inside the word.
    const struct {
        const char* value;
        int lines;
    } cases[] = {
        {"zhangwei@example.cn", 1},
        {"zhang.wei.lianxiren2026@shanghai-corp.cn", 2},
        {"上海市浦东新区世纪大道100号环球金融中心地下二层", 2},
    };
    std::unique_ptr<OrderFormItem1> reused(OrderFormItem1::loadFromNib());
    ASSERT_NE(reused, nullptr);
    for (const auto& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        std::unique_ptr<OrderFormItem1> fresh(OrderFormItem1::loadFromNib());
        ASSERT_NE(fresh, nullptr);
        // The reused line showed a short value first, as a line does when its order changes.
        reused->setField(3);
        // Both lines go through the same checks: a size left over from the short value would make
        // the reused one fail where the fresh one passes.
        for (OrderFormItem1* line : {fresh.get(), reused.get()}) {
            line->setTitle(QStringLiteral("邮箱"));
            line->setField(value);
            const UILabel* field = line->lblField();
            const QFontMetricsF metrics(field->font());
            // Asks the label for the lines it would draw at its present size. Joined without a
            // separator they must give back the value, so a lost character or an ellipsis shows
            // up.
            const QStringList drawn = field->linesForSize(field->size());
            EXPECT_EQ(drawn.join(QString()), value) << c.value;
            EXPECT_EQ(drawn.size(), c.lines) << c.value;
            for (const QString& text : drawn)
                EXPECT_LE(metrics.horizontalAdvance(text), field->width()) << c.value;
            EXPECT_EQ(field->width(), 190) << c.value;
            // A height of 10000 stands for no limit, so the result is what the text really needs
            // at this width.
            const QSizeF needed = field->sizeThatFits(QSizeF(field->width(), 10000));
            EXPECT_LE(needed.width(), field->width()) << c.value;
            EXPECT_LE(needed.height(), field->height()) << c.value;
            EXPECT_GE(field->height(), c.lines * metrics.lineSpacing()) << c.value;
            EXPECT_EQ(line->height(), field->height()) << c.value;
        }
    }
}

TEST_F(OrderFormWidgetsTest, ARowThatGoesAwayTakesItsWheelAndIsNotCalledBack)
{
    PayItem* count = addRow(PayItem::StyleCount, QStringLiteral("GPS导航"));
    count->setCount(3);
    // The row is deleted with its wheel still open, the moment at which a leftover wheel could
    // call back into a row that is gone.
    tap(count->ControlClick());
    QPointer<ActionSheetPicker> sheet = count->sheetPicker();
    ASSERT_TRUE(sheet->isShowing());
    delete count;
    // Checked with no event loop in between, so the wheel must be deleted together with the row.
    EXPECT_TRUE(sheet.isNull());

    // The input screen outlives its row: its answer goes nowhere.
    PayItem* input = addRow(PayItem::StyleInput, QStringLiteral("发票"));
    tap(input->ControlClick());
    auto* screen = qobject_cast<LineInputController*>(top());
    ASSERT_NE(screen, nullptr);
    // The input screen is on top and was opened by this row. It must stay usable, and its answer
    // must not reach the deleted row.
    delete input;
    typeInto(screen->textField(), QStringLiteral("公司"));
    screen->responseAndBack();
    EXPECT_EQ(top(), page);
    // Neither the open wheel nor the late answer may report a row that no longer exists.
    EXPECT_TRUE(told.isEmpty());
}
