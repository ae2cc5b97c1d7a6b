/*
 * Checks the chauffeur order forms: what verify refuses and with which message, what the forms
 * hand over, how the sex buttons behave and in which order the keyboard bar visits the fields. A
 * form is loaded from its nib and placed in the test window; then its fields are filled, verify is
 * run and the alert it raised is read and closed. Tables of texts and messages drive this, with
 * the columns in the order of the field list passed along. The values handed over are compared
 * after such a table, so they come from the texts its last row left in the fields.
 */
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "chauffeur/views/DaiJia_Air_Order_Input.h"
#include "chauffeur/views/DaiJia_TC_Order_Input.h"
#include "chauffeur/views/ZhiDaiJia_Air_Order_Input.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <gtest/gtest.h>

namespace
{
// Fixture for the order forms. It places them in the window of ScreenStackTest and turns one run
// of verify into a message that can be compared.
class DaiJiaInputViewsTest : public ScreenStackTest
{
protected:
    // The window becomes the parent and so owns the view; a test deletes one itself only to make
    // room for the next. show() has to come after setParent(), which hides a widget. A null view
    // is reported and handed back, so callers assert on the result before using it.
    template <class View> View* show(View* view)
    {
        EXPECT_NE(view, nullptr);
        if (view) {
            view->setParent(&window);
            view->move(10, 70);
            view->show();
        }
        return view;
    }
    // The message verify showed, or nothing.
    static QString verdict(DaiJiaInputView* view)
    {
        // Result and alert have to agree: a pass raises no alert and a refusal raises one. The
        // null string stands for "no alert", which is why the comparison below uses isNull().
        const bool passed = view->verify();
        UIAlertView* alert = UIAlertView::topAlert();
        const QString message = alert ? alert->message() : QString();
        if (alert) {
            EXPECT_TRUE(alert->title().isEmpty());
            // Closes the alert, so that the next step does not find this one on top and read its
            // message again.
            alert->tapButtonAtIndex(0);
        }
        EXPECT_EQ(passed, message.isNull());
        return message;
    }
    // The texts set in order, then the message of verify.
    static void expectSteps(DaiJiaInputView* view, const QList<UITextInput*>& fields,
        const std::vector<std::pair<QStringList, const char*>>& steps)
    {
        // Texts and fields are paired by index, so the columns of a table must follow the field
        // list. A nullptr message stands for a form that passes.
        for (const auto& [texts, message] : steps) {
            SCOPED_TRACE(texts.join('|').toStdString());
            // QStringList::value gives an empty string past the end, so a short row clears the
            // remaining fields.
            for (int i = 0; i < fields.size(); ++i)
                fields[i]->setText(texts.value(i));
            EXPECT_EQ(verdict(view), message ? QString::fromUtf8(message) : QString());
            // A failed check leaves every field as typed.
            for (int i = 0; i < fields.size(); ++i)
                EXPECT_EQ(fields[i]->text(), texts.value(i));
        }
    }
};
} // namespace

TEST_F(DaiJiaInputViewsTest, PayerViewChecksEachStepInOrder)
{
    DaiJiaOrder_Input* view = show(DaiJiaOrder_Input::loadFromNib());
    ASSERT_NE(view, nullptr);
    // This order fixes the columns of the table: payer's name and phone, passenger's name and
    // phone, number of passengers, luggage, e-mail.
    const QList<UITextInput*> fields{
        view->fkName, view->fkPhone, view->txfName, view->txfPhone, view->userxNum, view->xlTextField, view->txfEmail};
    // The first ten rows spoil one field each and leave the rest good. The words "NULL" and "null"
    // count as empty, and "0" counts as no number of passengers or pieces of luggage. The row with
    // both an emoji name and "a@b" shows the order: the e-mail is reported first, and the name
    // only once the e-mail is right.
    expectSteps(view, fields,
        {
            {{"", "13800138000", "李四", "13900139000", "2", "1", "a@b.cn"}, "付款人姓名不能为空"},
            {{"张三", "", "李四", "13900139000", "2", "1", "a@b.cn"}, "付款人手机号不能为空"},
            {{"张三", "1380013800", "李四", "13900139000", "2", "1", "a@b.cn"}, "请填写正确的手机号码"},
            {{"张三", "13800138000", "NULL", "13900139000", "2", "1", "a@b.cn"}, "用车人姓名不能为空"},
            {{"张三", "13800138000", "李四", "null", "2", "1", "a@b.cn"}, "用车人手机号不能为空"},
            {{"张三", "13800138000", "李四", "139-0013", "2", "1", "a@b.cn"}, "请填写正确的手机号码"},
            {{"张三", "13800138000", "李四", "13900139000", "0", "1", "a@b.cn"}, "请填用车人数"},
            {{"张三", "13800138000", "李四", "13900139000", "2", "0", "a@b.cn"}, "请填行李数"},
            {{"张三", "13800138000", "李四", "13900139000", "2", "1", ""}, "邮箱不能为空"},
            {{"张三", "13800138000", "李四", "13900139000", "2", "1", "a@b"}, "请填写正确的电子邮箱"},
            // Blanks alone are empty; names of digits or emoji alone are refused after the rest.
            {{" 　", "13800138000", "李四", "13900139000", "2", "1", "a@b.cn"}, "付款人姓名不能为空"},
            {{"😀", "13800138000", "李四", "13900139000", "2", "1", "a@b"}, "请填写正确的电子邮箱"},
            {{"😀", "13800138000", "李四", "13900139000", "2", "1", "a@b.cn"}, "请填写正确的付款人姓名"},
            {{"张三", "13800138000", "123", "13900139000", "2", "1", "a@b.cn"}, "请填写正确的用车人姓名"},
            {{"Zhang San", "13800138000", "李四", "13900139000", "2", "1", "a@b.cn"}, nullptr},
            {{"张三", "13800138000", "李四", "13900139000", "2", "1", "a@b.cn"}, nullptr},
        });
    TestSupport::savePicture(&window, QStringLiteral("DaiJiaOrder_Input"));

    // Eight fields; the counts as numbers; commas and brackets typed go full-width.
    view->fkName->setText(QStringLiteral("张,三"));
    // The values are joined with commas, so a plain comma inside a name would split it into two
    // and shift everything behind it.
    view->txfName->setText(QStringLiteral("[李四]"));
    // Leading digits are read and the rest is dropped: "3人" gives 3, while "two" has none and
    // gives 0.
    view->userxNum->setText(QStringLiteral("3人"));
    view->xlTextField->setText(QStringLiteral("two"));
    // Changes the payer's value only: the second part of the result becomes 0, and the fifth, the
    // passenger's, stays 1.
    view->setFkSex(0);
    EXPECT_EQ(view->allInputdate(), QStringLiteral("张，三,0,13800138000,［李四］,1,13900139000,3,0"));
}

TEST_F(DaiJiaInputViewsTest, BoardingAndAirportViewsCheckInOrderAndGiveTheirKeys)
{
    DaiJia_TC_Order_Input* boarding = show(DaiJia_TC_Order_Input::loadFromNib());
    ASSERT_NE(boarding, nullptr);
    // The name "0" is refused as empty here too. Blanks and line breaks alone also count as empty,
    // but an emoji alone gets the other message, the one asking for a correct value.
    expectSteps(boarding, {boarding->txfName, boarding->txfPhone, boarding->txfEmail, boarding->piontNote},
        {
            {{"0", "13800138000", "a@b.cn", "静安寺"}, "姓名不能为空"},
            {{"张三", "", "a@b.cn", "静安寺"}, "手机号不能为空"},
            {{"张三", "1380013800", "a@b.cn", "静安寺"}, "请填写正确的手机号码"},
            {{"张三", "13800138000", "", "静安寺"}, "邮箱不能为空"},
            {{"张三", "13800138000", "ab.cn", "静安寺"}, "请填写正确的电子邮箱"},
            {{"张三", "13800138000", "a@b.cn", ""}, "请填写上车点"},
            {{"  ", "13800138000", "a@b.cn", "静安寺"}, "姓名不能为空"},
            {{"张三", "13800138000", "a@b.cn", "\n "}, "请填写上车点"},
            {{"🚗", "13800138000", "a@b.cn", "静安寺"}, "请填写正确的姓名"},
            {{"张三", "13800138000", "a@b.cn", "👍"}, "请填写正确的上车点"},
            {{"张三", "13800138000", "a@b.cn", "静安寺"}, nullptr},
        });
    // The sex was not touched, so "g" is the "1" the form starts with; the other values are the
    // texts of the last row above.
    EXPECT_EQ(boarding->allInputdate(),
        QVariantMap({{"g", "1"}, {"rn", "张三"}, {"m", "13800138000"}, {"e", "a@b.cn"}, {"pa", "静安寺"}}));
    TestSupport::savePicture(&window, QStringLiteral("DaiJia_TC_Order_Input"));
    // The next form is placed at the same spot, so this one has to go first.
    delete boarding;

    DaiJia_Air_Order_Input* air = show(DaiJia_Air_Order_Input::loadFromNib());
    ASSERT_NE(air, nullptr);
    // The messages for the address name it as this caption does, without the leading blanks and
    // the hint after the dash: "请填写下车地址".
    air->piontLbl->setText(QStringLiteral("  下车地址-填写详细地址让司机更好为你服务"));
    // A flight number of digits alone is refused, whereas "mu 5102" passes: lower case and a blank
    // inside are accepted.
    expectSteps(air, {air->txfName, air->txfPhone, air->txfEmail, air->txfFlight, air->piontNote},
        {
            {{"张三", "13800138000", "a@b", "MU5102", "静安寺"}, "请填写正确的电子邮箱"},
            {{"张三", "13800138000", "a@b.cn", "", "静安寺"}, "航班号不能为空"},
            {{"张三", "13800138000", "a@b.cn", "MU5102", "null"}, "请填写下车地址"},
            {{"张三", "13800138000", "a@b.cn", " ", "静安寺"}, "航班号不能为空"},
            {{"张三", "13800138000", "a@b.cn", "5102", "静安寺"}, "请填写正确的航班号"},
            {{"张三", "13800138000", "a@b.cn", "MU5102", "😀"}, "请填写正确的下车地址"},
            {{"张三", "13800138000", "a@b.cn", "mu 5102", "静安寺"}, nullptr},
            {{"张三", "13800138000", "a@b.cn", "MU5102", "静安寺"}, nullptr},
        });
    air->txvNote->setText(QStringLiteral("带儿童座椅"));
    // What both directions have in common; only the key of the address differs between them.
    const QVariantMap common{
        {"g", "1"}, {"rn", "张三"}, {"m", "13800138000"}, {"e", "a@b.cn"}, {"re", "带儿童座椅"}, {"fn", "MU5102"}};
    // The form has a single address field. With true its text goes out under "da", with false
    // under "pa", and the other key is absent.
    QVariantMap dropOff = common;
    dropOff.insert("da", "静安寺");
    QVariantMap pickUp = common;
    pickUp.insert("pa", "静安寺");
    EXPECT_EQ(air->allInputdate(true), dropOff);
    EXPECT_EQ(air->allInputdate(false), pickUp);
    TestSupport::savePicture(&window, QStringLiteral("DaiJia_Air_Order_Input"));
    // The address is a framed box of its own under its caption, wholly below the note's row.
    EXPECT_GE(ViewExt::y(air->piontLbl), ViewExt::maxY(air->txvNote));
    EXPECT_GE(ViewExt::y(air->piontNote), ViewExt::maxY(air->piontLbl));
    EXPECT_LE(ViewExt::maxY(air->piontNote), ViewExt::height(air));
    // A null layer would mean that no frame was set up, so it is asserted before the border is
    // read.
    const ViewLayer* frame = ViewLayer::existingLayerOf(air->piontNote);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->borderWidth(), 1);

    // A female passenger, an empty note and flight: no "g", "re" or "fn".
    air->btnFemale->sendActionsForControlEvents(UIControl::TouchUpInside);
    air->txvNote->setText(QString());
    air->txfFlight->setText(QString());
    EXPECT_EQ(air->allInputdate(false),
        QVariantMap({{"rn", "张三"}, {"m", "13800138000"}, {"e", "a@b.cn"}, {"pa", "静安寺"}}));
}

TEST_F(DaiJiaInputViewsTest, SexTagsSetTheButtonsAndValuesAndTagThreeAsksTheForm)
{
    DaiJiaOrder_Input* payer = show(DaiJiaOrder_Input::loadFromNib());
    DaiJia_TC_Order_Input* boarding = show(DaiJia_TC_Order_Input::loadFromNib());
    ASSERT_TRUE(payer && boarding);
    int asked = 0;
    // The casts give the list one element type, since the two forms are different classes. Both
    // forms share one counter, so a request from either would be counted.
    for (DaiJiaInputView* view : {static_cast<DaiJiaInputView*>(payer), static_cast<DaiJiaInputView*>(boarding)})
        view->setIdKindChoiceSelector([&] { ++asked; });
    // Reads both forms anew on each call, so it can be compared before and after a click.
    const auto passengerSex = [&] { return std::make_pair(payer->txfSex(), boarding->gender()); };

    UIButton tagged;
    // Both forms start at 1, so 2 comes first: a leading 1 would pass without any change. Tags 3
    // and 4 must leave the sex as it was.
    for (int tag : {2, 1, 2, 3, 4}) {
        SCOPED_TRACE(tag);
        ViewExt::setTag(&tagged, tag);
        const auto before = passengerSex();
        payer->onClick(&tagged);
        boarding->onClick(&tagged);
        if (tag == 1 || tag == 2) {
            // The tag is not the value: tag 1 gives sex 1, but tag 2 gives 0.
            const int sex = tag == 1 ? 1 : 0;
            EXPECT_EQ(passengerSex(), std::make_pair(sex, sex));
            EXPECT_EQ(payer->btnMale->isSelected(), tag == 1);
            EXPECT_EQ(payer->btnFemale->isSelected(), tag == 2);
            EXPECT_EQ(boarding->obtainSex(), tag == 1);
        } else {
            EXPECT_EQ(passengerSex(), before);
        }
    }
    // Tag 3 reaches only a form that is there.
    EXPECT_EQ(asked, 0);
    // The action was set all along and only the target was missing. Just the payer's form gets
    // one, so a single request is expected.
    QObject form;
    payer->setTarget(&form);
    ViewExt::setTag(&tagged, 3);
    payer->onClick(&tagged);
    EXPECT_EQ(asked, 1);

    // The payer's buttons keep the payer's value; selecting from outside changes no value.
    payer->fkBtnFemale->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(payer->fkSex(), 0);
    EXPECT_FALSE(payer->obtainFkSex());
    EXPECT_EQ(payer->txfSex(), 0);
    // Selecting a button changes how it looks, not what the form hands over; the value follows a
    // click or the setter.
    payer->btnMale->setSelected(true);
    EXPECT_EQ(payer->txfSex(), 0);
    payer->setTxfSex(1);
    boarding->setGender(0);
    EXPECT_EQ(passengerSex(), std::make_pair(1, 0));
}

TEST_F(DaiJiaInputViewsTest, KeyboardBarStepsThroughEachViewsOrder)
{
    KeyboardToolbarHelper helper;
    ZhiDaiJia_Air_Order_Input* direct = show(ZhiDaiJia_Air_Order_Input::loadFromNib());
    ASSERT_NE(direct, nullptr);
    // Registering hands the fields to the helper in the order the bar will step through them.
    direct->registerKeyboardHelper(&helper);
    EXPECT_EQ(direct->keyboardHelper(), &helper);
    const QList<UITextInput*> order{direct->fkName, direct->fkPhone, direct->txfName, direct->txfPhone,
        direct->userxNum, direct->xlTextField, direct->txfFlight, direct->txfEmail, direct->txvNote, direct->txvPiont};
    EXPECT_EQ(helper.fields(), order);
    // Starting to edit makes a field the current one, and Return then moves to its successor: from
    // the luggage to the flight.
    direct->textFieldDidBeginEditing(direct->xlTextField);
    EXPECT_EQ(helper.currentField(), direct->xlTextField.data());
    EXPECT_TRUE(direct->textFieldShouldReturn(direct->xlTextField));
    EXPECT_EQ(helper.currentField(), direct->txfFlight.data());
    // Text views report through a callback of their own, which has to move the bar just as text
    // fields do.
    direct->textViewDidBeginEditing(direct->txvNote);
    EXPECT_EQ(helper.currentField(), direct->txvNote.data());
    TestSupport::savePicture(&window, QStringLiteral("ZhiDaiJia_Air_Order_Input"));

    // Its checks: the payer view's up to the luggage, the flight, the e-mail, the address.
    direct->piontLbl->setText(QStringLiteral("  上车地址"));
    // Ten columns in the order of the bar: nine fields up to the note, then the address. The note
    // is empty in all rows, including the one that passes, so it is optional.
    expectSteps(direct, order.mid(0, 9) << direct->txvPiont,
        {
            {{"张三", "13800138000", "李四", "13900139000", "2", "1", "", "a@b.cn", "", "虹桥"}, "请填航班号"},
            {{"张三", "13800138000", "李四", "13900139000", "2", "1", "MU1", "", "", "虹桥"}, "邮箱不能为空"},
            {{"张三", "13800138000", "李四", "13900139000", "2", "1", "MU1", "a@b.cn", "", ""}, "请填写上车地址"},
            {{"张三", "13800138000", "李四", "13900139000", "2", "1", "MU1", "a@b.cn", "", "虹桥"}, nullptr},
        });
    // Eleven parts: the eight of the payer's form, then three that are empty even with flight,
    // e-mail and address filled in.
    EXPECT_EQ(direct->allInputdate(), QStringLiteral("张三,1,13800138000,李四,1,13900139000,2,1,,,"));
    delete direct;

    // The helper is used again, so the fields of the first form are cleared before the second
    // registers; the list below must hold this form's six and no others.
    helper.clearAllBeListenFields();
    DaiJia_Air_Order_Input* air = show(DaiJia_Air_Order_Input::loadFromNib());
    ASSERT_NE(air, nullptr);
    air->registerKeyboardHelper(&helper);
    // The note comes before the address, which matches their places on the form, where the address
    // lies below the note.
    EXPECT_EQ(helper.fields(),
        QList<UITextInput*>(
            {air->txfName, air->txfPhone, air->txfEmail, air->txfFlight, air->txvNote, air->piontNote}));
}
