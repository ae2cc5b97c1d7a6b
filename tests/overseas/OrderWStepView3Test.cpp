/*
 * Builds the card step of an overseas order for a given site code and drives it as a customer
 * would: typing, choosing from sheets, turning wheels, folding the CVC help. Every test starts
 * with make(), which puts a step on the window and refreshes the pointer to its form. Actions then
 * go through the form, and results are read from the step's CreditCardInfo record, its labels or
 * its layout. The clock is pinned to 20 September 2025, since the expiry wheels and the expiry
 * check are compared with that month.
 */
#include "overseas/OrderWStepView3.h"

#include "FormFingers.h"
#include "PinnedClock.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Holds one step at a time. A test that wants a second site calls make() again, and any form or
// widget pointer it took before that call is then dead.
class OrderWStepView3Test : public ScreenStackTest
{
protected:
    // The step is deleted before the base fixture is torn down, because it is a child of the
    // base's window. If a test never called make(), the QPointer is null and the delete does
    // nothing.
    void TearDown() override
    {
        closeAlerts();
        delete step;
        ScreenStackTest::TearDown();
    }
    // Replaces the current step with one for the site, 416 points high below a 64 point top strip.
    // The form belongs to the step, so it has to be fetched again here each time.
    OrderWStepView3* make(const QString& site)
    {
        delete step;
        step = new OrderWStepView3(site);
        step->setParent(&window);
        step->setGeometry(0, 64, 320, 416);
        step->show();
        form = step->creditCardInfoView();
        return step;
    }
    static void typeInto(UITextInput* field, const QString& text) { typeText(field, text); }
    // Fills in a card that passes the check. The CVC comes last on purpose: its field is still
    // being edited on return, which the validation test depends on. The expiry, March 2026, lies
    // six months after the pinned date.
    void fillCard()
    {
        typeInto(form->cardholderTF, QStringLiteral("WANG XIAOMING"));
        typeInto(form->cardNoTF, QStringLiteral("4111 1111 1111 1111"));
        form->actionbtnBankName();
        tapSheetDone(form->sheetPicker(), 0);
        form->displayExpiryYear(2026, 3);
        typeInto(form->cvcTF, QStringLiteral("123"));
    }

    // A fixture member, so the date is already fixed when make() builds a step and stays fixed
    // until after TearDown().
    PinnedClock pin{QDate(2025, 9, 20)};
    // Turns null when the step is deleted, which lets make() and TearDown() delete it without
    // asking whether there is one.
    QPointer<OrderWStepView3> step;
    OrderWStepView3_CreditCardInfo* form = nullptr;
};

TEST_F(OrderWStepView3Test, HaHidesTheCardTypeRowAndMovesTheRowsUp)
{
    make(QStringLiteral("tj"));
    ASSERT_NE(form, nullptr);
    struct Row {
        const char* name;
        QWidget* view;
        // Points by which the row sits higher on "ha" than on "tj". The values differ by row, so
        // the block does not simply slide up as a whole.
        qreal by;
    };
    // Takes the form as an argument because the test compares two of them, and the first is gone
    // by the time the second exists.
    const auto rowsOf = [](OrderWStepView3_CreditCardInfo* f) {
        return QList<Row>{{"cardName", f->cardName, 30}, {"cardholderTF", f->cardholderTF, 30}, {"line1", f->line1, 23},
            {"cardNo", f->cardNo, 19}, {"cardNoTF", f->cardNoTF, 19}, {"line2", f->line2, 9}, {"expiry", f->expiry, 8},
            {"form2View", f->form2View, 7}, {"line3", f->line3, 6}, {"lbCvc", f->lbCvc, 4}, {"cvcTF", f->cvcTF, 4}};
    };
    // Positions are copied out as numbers, since the next make() deletes the widgets they were
    // read from.
    QList<qreal> before;
    for (const Row& row : rowsOf(form))
        before << ViewExt::y(row.view);
    EXPECT_TRUE(form->cardImg->isHidden());
    EXPECT_TRUE(form->cardImg1->isHidden());
    EXPECT_FALSE(form->form1View->isHidden());
    const qreal height = form->obtainViewHeight();
    TestSupport::savePicture(step, QStringLiteral("step3-tj"));

    make(QStringLiteral("ha"));
    EXPECT_TRUE(form->form1View->isHidden());
    EXPECT_TRUE(form->line0->isHidden());
    EXPECT_FALSE(form->cardImg->isHidden());
    EXPECT_FALSE(form->cardImg1->isHidden());
    const QList<Row> moved = rowsOf(form);
    // Both lists come from rowsOf(), so equal indexes mean the same row: line1, for example, must
    // lie at its "tj" position minus 23.
    for (int i = 0; i < moved.size(); ++i)
        EXPECT_EQ(ViewExt::y(moved[i].view), before[i] - moved[i].by) << moved[i].name;
    // Only the rows move; the form reports the same height on both sites, so whatever is placed
    // below it stays where it was.
    EXPECT_EQ(form->obtainViewHeight(), height);
    TestSupport::savePicture(step, QStringLiteral("step3-ha"));
}

TEST_F(OrderWStepView3Test, TheCVCFoldOutFollowsTheFormAndFoldsThePictureAway)
{
    make(QStringLiteral("ct"));
    OrderWStepView3_CVCIntro* intro = step->cvcIntroView();
    // 46 more on the tall screen.
    const qreal full = UIScreen::mainScreen()->isTallScreen() ? 201 : 155;
    EXPECT_EQ(intro->obtainViewHeight(), full);
    EXPECT_EQ(ViewExt::y(intro), form->obtainViewHeight());
    EXPECT_EQ(step->contentSize().height(), form->obtainViewHeight() + full);
    EXPECT_TRUE(intro->captionView()->rightControl()->isSelected());
    // Read before the fold. Folding must take exactly this height off the content and leave the
    // caption's share of the 155 or 201 points.
    const qreal picture = ViewExt::height(intro->cvcIntroView());
    QTest::mouseClick(intro->captionView()->rightControl()->control(), Qt::LeftButton);
    EXPECT_TRUE(intro->cvcIntroView()->isHidden());
    EXPECT_EQ(step->contentSize().height(), form->obtainViewHeight() + full - picture);
    TestSupport::savePicture(step, QStringLiteral("step3-cvc-folded"));
    QTest::mouseClick(intro->captionView()->rightControl()->control(), Qt::LeftButton);
    EXPECT_EQ(step->contentSize().height(), form->obtainViewHeight() + full);
    // An index outside the nib's single view gives null, both one past the end and below zero.
    EXPECT_EQ(OrderWStepView3_CVCIntro::loadNibNamed(QStringLiteral("OrderWStepView3_CVCIntro"), 1), nullptr);
    EXPECT_EQ(OrderWStepView3_CVCIntro::loadNibNamed(QStringLiteral("OrderWStepView3_CVCIntro"), -1), nullptr);
}

TEST_F(OrderWStepView3Test, CardTypesAndBanksComeFromFreshSheets)
{
    make(QStringLiteral("ct"));
    CreditCardInfo* card = step->creditCardInfo();
    EXPECT_EQ(card->creditcardtype(), QStringLiteral("1"));
    form->actionbtnVisa();
    EXPECT_EQ(form->sheetPicker()->obtainTitle(), QStringLiteral("信用卡类型"));
    EXPECT_EQ(form->sheetPicker()->picker()->numberOfRowsInComponent(0), 2);
    tapSheetDone(form->sheetPicker(), 1);
    EXPECT_EQ(card->creditcardtype(), QStringLiteral("4"));
    EXPECT_EQ(form->lblVisa->text(), QStringLiteral("Mastercard"));
    // A reopened sheet starts at row 0 although Mastercard, row 1, was the last choice. Pressing
    // Done without turning the wheel therefore stores type "1" again.
    form->actionbtnVisa();
    EXPECT_EQ(form->sheetPicker()->picker()->selectedRowInComponent(0), 0);
    tapSheetDone(form->sheetPicker());
    EXPECT_EQ(card->creditcardtype(), QStringLiteral("1"));

    form->actionbtnBankName();
    EXPECT_EQ(form->sheetPicker()->obtainTitle(), QStringLiteral("发卡行"));
    EXPECT_EQ(form->sheetPicker()->picker()->numberOfRowsInComponent(0), 15);
    TestSupport::savePicture(&window, QStringLiteral("step3-bank-sheet"));
    tapSheetDone(form->sheetPicker(), 14);
    EXPECT_EQ(form->bankNameLbl->text(), QStringLiteral("其他"));
    // The last of the 15 rows, index 14, only opens a question. Until that is answered the label
    // shows the row's text while the record has no bank.
    EXPECT_TRUE(card->bankName().isNull());
    UIAlertView* ask = UIAlertView::topAlert();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->title(), QStringLiteral("填写你的发卡行"));
    ASSERT_NE(ask->textFieldAtIndex(0), nullptr);
    ask->textFieldAtIndex(0)->setText(QStringLiteral("花旗银行"));
    TestSupport::savePicture(&window, QStringLiteral("step3-bank-alert"));
    ask->tapButtonAtIndex(0);
    EXPECT_EQ(card->bankName(), QStringLiteral("花旗银行"));
    EXPECT_EQ(form->bankNameLbl->text(), QStringLiteral("花旗银行"));

    // An empty answer leaves no bank; a listed bank replaces a typed one.
    form->actionbtnBankName();
    tapSheetDone(form->sheetPicker(), 14);
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    EXPECT_TRUE(card->bankName().isNull());
    EXPECT_EQ(form->bankNameLbl->text(), QStringLiteral("请选择您的信用卡发卡行"));
    form->actionbtnBankName();
    tapSheetDone(form->sheetPicker(), 3);
    EXPECT_EQ(card->bankName(), QStringLiteral("交通银行"));
}

TEST_F(OrderWStepView3Test, TheExpiryPickerOpensOnTheStoredMonthAndCancelKeepsIt)
{
    make(QStringLiteral("ct"));
    CreditCardInfo* card = step->creditCardInfo();
    // None chosen: the row asks, and the wheels open at this month.
    EXPECT_EQ(form->expiryYearLabel->text(), QStringLiteral("请选择"));
    EXPECT_EQ(form->expiryMonthLabel->text(), QString());
    EXPECT_FALSE(card->hasExpiry());
    TimeActionSheetPicker* picker = form->timeActionSheetPicker();
    // Both wheels are turned away first, to January 2030, so that the next checks prove that
    // opening the sheet sets them rather than that they happened to stand there.
    picker->picker()->selectRow(5, 0, false);
    picker->picker()->selectRow(0, 1, false);
    form->actionSelectExpiryDate();
    EXPECT_EQ(picker->obtainYear(), 2025);
    EXPECT_EQ(picker->obtainMonth(), 9);
    picker->itemClicked(
        qobject_cast<UIButton*>(ViewExt::viewWithTag(picker->toolbar(), ActionSheetPicker::kCancelTag)));
    EXPECT_FALSE(card->hasExpiry());
    form->displayExpiryYear(2027, 7);
    form->actionSelectExpiryDate();
    EXPECT_EQ(picker->obtainYear(), 2027);
    EXPECT_EQ(picker->obtainMonth(), 7);
    // Moves the year wheel to 2028 and then cancels; the stored 2027-07 has to survive.
    picker->picker()->selectRow(3, 0, false);
    picker->itemClicked(
        qobject_cast<UIButton*>(ViewExt::viewWithTag(picker->toolbar(), ActionSheetPicker::kCancelTag)));
    EXPECT_EQ(card->expiryDateString(), QStringLiteral("2027-07"));
    form->actionSelectExpiryDate();
    // Month rows count from 0, so row 10 is November. The year wheel is left where opening put it,
    // on 2027.
    picker->picker()->selectRow(10, 1, false);
    tapSheetDone(picker);
    EXPECT_EQ(card->expiryDateString(), QStringLiteral("2027-11"));
    EXPECT_EQ(form->expiryMonthLabel->text(), QStringLiteral("11"));
    // A year before the wheel's first opens on the first year.
    form->displayExpiryYear(2020, 2);
    form->actionSelectExpiryDate();
    EXPECT_EQ(picker->obtainYear(), picker->currentYear());
    // Only the year gives way; the stored month is still shown.
    EXPECT_EQ(picker->obtainMonth(), 2);
}

TEST_F(OrderWStepView3Test, EntriesReachTheRecordAsTypedAndAreCheckedEvenWhileStillTyped)
{
    make(QStringLiteral("ct"));
    KeyboardToolbarHelper helper;
    step->setKeyboardToolbarHelper(&helper);
    EXPECT_EQ(helper.fields(), (QList<UITextInput*>{form->cardholderTF, form->cardNoTF, form->cvcTF}));
    EXPECT_EQ(helper.delegete(), step);
    EXPECT_TRUE(form->cvcTF->isSecureTextEntry());
    fillCard();
    // The record keeps the spaces as typed, and the check further down accepts the number with
    // them.
    EXPECT_EQ(step->creditCardInfo()->cardNo(), QStringLiteral("4111 1111 1111 1111"));
    // The CVC is still being typed: the check stores it first.
    EXPECT_TRUE(step->validateInfosAndWarning());
    EXPECT_EQ(step->creditCardInfo()->cvc(), QStringLiteral("123"));
    typeInto(form->cardNoTF, QStringLiteral("2"));
    EXPECT_FALSE(step->validateInfosAndWarning());
    EXPECT_EQ(takeAlert(), QStringLiteral("卡号不正确！"));
    // The record takes the number when editing ends, so that callback is made by hand after
    // setText(). The number must be valid again here, or the next alert could be about the card
    // instead of the date.
    form->cardNoTF->setText(QStringLiteral("4111111111111111"));
    form->textFieldDidEndEditing(form->cardNoTF);
    // August 2025 is the month before the pinned one, the nearest month that counts as expired.
    form->displayExpiryYear(2025, 8);
    EXPECT_FALSE(step->validateInfosAndWarning());
    EXPECT_EQ(takeAlert(), QStringLiteral("信用卡已过期！"));
}

TEST_F(OrderWStepView3Test, TheEditedFieldComesUpAndTheOffsetReturnsWhenTheKeyboardHides)
{
    make(QStringLiteral("ct"));
    KeyboardToolbarHelper helper;
    UITextField* holder = form->cardholderTF;
    step->keyboardToolBarDidShow(&helper, nullptr, 260, holder);
    // The field's y is relative to its parent row, so the row's own y is added to get the place in
    // the scrolled content. The result leaves the field 35 points below the top edge.
    EXPECT_EQ(step->contentOffset(), QPointF(0, ViewExt::y(holder) + ViewExt::y(holder->parentWidget()) - 35));
    step->keyboardToolbarDidHide(&helper, nullptr, 260, holder);
    EXPECT_EQ(step->contentOffset(), QPointF(0, 0));
}

} // namespace
