/*
 * Exercises the renter's entry view on its own, without the booking form around it. Each test gets
 * a fresh view loaded from its nib and shown in the test window, fills it by setting text or by
 * simulated typing, and reads the result through the view's getters. Complaints from the entry
 * check appear as alerts, which the fixture reads and closes, so that one case does not leave its
 * alert to the next.
 */
#include "selfdrive_booking/Top1Order_Input.h"

#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewExt.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
class Top1Order_InputTest : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the window it provides is needed below.
        ScreenStackTest::SetUp();
        input = Top1Order_Input::loadFromNib();
        // A fatal failure here keeps the test body from running, so the tests can use the view
        // without checking the pointer.
        ASSERT_NE(input, nullptr);
        // As the view's Qt parent, the window also deletes it.
        input->setParent(&window);
        input->move(10, 70);
        input->show();
    }
    // Sends key events to the line edit inside the field, so that whatever the view does during
    // typing happens too. New text is added to what the field already holds.
    static void typeInto(UITextField* field, const QString& text)
    {
        field->becomeFirstResponder();
        QTest::keyClicks(field->findChild<QLineEdit*>(), text);
    }
    // The message verify showed, or nothing.
    QString verdict()
    {
        const bool passed = input->verify();
        UIAlertView* alert = UIAlertView::topAlert();
        const QString message = alert ? alert->message() : QString();
        // An alert left open would be found by the next call and taken for its verdict.
        if (alert)
            alert->tapButtonAtIndex(0);
        // A null string means no alert at all, so passing and showing a message must exclude each
        // other.
        EXPECT_EQ(passed, message.isNull());
        return message;
    }
    Top1Order_Input* input = nullptr;
};
} // namespace

TEST_F(Top1Order_InputTest, VerifyChecksInOrder)
{
    // Each row but the last spoils exactly one entry, so the message must name that one. The texts
    // 0 and NULL count as no name, 1380013800 is one digit short, and a@b lacks a dot in its
    // domain.
    const struct {
        const char* name;
        const char* id;
        const char* licence;
        const char* phone;
        const char* email;
        const char* message;
    } cases[] = {
        {"0", "1", "1", "13800138000", "a@b.cn", "姓名不能为空"},
        {"NULL", "1", "1", "13800138000", "a@b.cn", "姓名不能为空"},
        {"张三", "", "1", "13800138000", "a@b.cn", "证件号不能为空"},
        {"张三", "1", "", "13800138000", "a@b.cn", "驾照号不能为空"},
        {"张三", "1", "1", "", "a@b.cn", "手机号不能为空"},
        {"张三", "1", "1", "1380013800", "a@b.cn", "请填写正确的手机号码"},
        {"张三", "1", "1", "13800138000", "", "邮箱不能为空"},
        {"张三", "1", "1", "13800138000", "a@b", "请填写正确的电子邮箱"},
        {"张三", "1", "1", "13800138000", "a@b.cn", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input->txfName->setText(QString::fromUtf8(c.name));
        input->txfId->setText(QString::fromUtf8(c.id));
        input->txfDriversLicenceNo->setText(QString::fromUtf8(c.licence));
        input->txfPhone->setText(QString::fromUtf8(c.phone));
        input->txfEmail->setText(QString::fromUtf8(c.email));
        EXPECT_EQ(verdict(), c.message ? QString::fromUtf8(c.message) : QString());
    }
    // The picture shows the last row, the one that passes.
    TestSupport::savePicture(&window, QStringLiteral("Top1Order_Input"));
}

TEST_F(Top1Order_InputTest, TheButtonsChooseSexAndAskTheFormForTheKind)
{
    EXPECT_TRUE(input->obtainSex());
    // Touching the side already chosen keeps it; the button is not a toggle.
    input->btnMale->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(input->obtainSex());
    input->btnFemale->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(input->obtainSex());
    EXPECT_TRUE(input->btnFemale->isSelected());

    int asked = 0;
    input->setIdKindChoiceSelector([&] { ++asked; });
    input->btnIdKind->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The selector is set but there is no target yet, so the touch goes nowhere. Once a target is
    // set, the same touch calls it once.
    EXPECT_EQ(asked, 0);
    QObject form;
    input->setTarget(&form);
    input->btnIdKind->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(asked, 1);
    input->setidKindTitle(QStringLiteral("国际护照"));
    EXPECT_EQ(input->btnIdKind->titleForState(0), QStringLiteral("国际护照"));
    EXPECT_EQ(Top1Order_Input::obtainDriversLicenceOutdate(), QStringLiteral("1"));
}

TEST_F(Top1Order_InputTest, TheLicenceFollowsTheIdNumberOnlyWhileAsked)
{
    input->setShouldUsePapersNumberAsLicence(true);
    typeInto(input->txfId, QStringLiteral("310101"));
    EXPECT_EQ(input->obtainDriversLicenceNo(), QStringLiteral("310101"));
    input->setShouldUsePapersNumberAsLicence(false);
    // The 9 is added to the number already there. The licence neither follows nor is cleared; it
    // keeps the 310101 it had when following stopped.
    typeInto(input->txfId, QStringLiteral("9"));
    EXPECT_EQ(input->obtainPapersNumber(), QStringLiteral("3101019"));
    EXPECT_EQ(input->obtainDriversLicenceNo(), QStringLiteral("310101"));
}

// Every entry has the platform form's look: a placeholder saying what goes there and a rule
// along its row's bottom, so an empty field is seen for what it is.
TEST_F(Top1Order_InputTest, EveryEmptyFieldShowsWhatGoesThereAndWhereItEnds)
{
    const struct {
        UITextField* field;
        const char* placeholder;
    } fields[] = {{input->txfName, "与证件上的姓名一致"}, {input->txfId, "证件号码"},
        {input->txfDriversLicenceNo, "驾驶证号码"}, {input->txfPhone, "接收订单短信"},
        {input->txfEmail, "接收订单邮件"}};
    // The five fields share this parent, so its children include the rules, and positions can be
    // compared directly.
    QWidget* rows = input->txfName->parentWidget();
    for (const auto& f : fields) {
        SCOPED_TRACE(f.placeholder);
        EXPECT_EQ(f.field->placeholder(), QString::fromUtf8(f.placeholder));
        EXPECT_TRUE(f.field->text().isEmpty());
        // A one-point rule spans the row just below the field's row.
        const qreal rowBottom = ViewExt::y(f.field) + ViewExt::height(f.field);
        bool ruled = false;
        for (QWidget* view : ViewExt::subviews(rows)) {
            // One match among the siblings is enough. For a field at y 0 with height 44, the rule
            // would have to lie at y 43.
            ruled = ruled
                || (ViewExt::height(view) == 1 && ViewExt::width(view) == ViewExt::width(rows)
                    && ViewExt::y(view) == rowBottom - 1);
        }
        EXPECT_TRUE(ruled);
    }
    // The view is exactly as tall as its rows, with nothing cut off and no empty strip below.
    EXPECT_EQ(ViewExt::height(input), ViewExt::height(rows));
    TestSupport::savePicture(&window, QStringLiteral("Top1Order_Input_empty"));
}
