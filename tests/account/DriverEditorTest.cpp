/*
 * Tests the driver editor by filling its form, or loading a stored record into it, and comparing
 * what it then sends to the save address. SetUp signs in and lets the server accept saves, so a
 * test routes another reply only when it needs a failure. The editor checks the input, sends it
 * and reports the result, while the form from input() holds the fields, the chosen dates and the
 * sheet with the wheels. A date has three shapes here: stored with leading zeros, shown in
 * Chinese, and sent without the zeros.
 */
#include "AccountScreenTest.h"

#include "account/AddUserCarMessageController.h"
#include "account/PaperEntry.h"
#include "core/ui/BeijingClock.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
const QString kDriverEditorSave = QStringLiteral("/api/user_driver_save.php");

// A complete record as the server would give it, with each value as text. Tests that need a
// damaged one copy it and replace single keys.
QVariantMap storedDriver()
{
    return {{"id", "12"}, {"rn", "Li Na"}, {"ge", "0"}, {"pt", "2"}, {"pn", "E12345678"}, {"ptm", "2025-03-07"},
        {"dn", "D998"}, {"dt", "2028-11-30"}, {"m", "13911112222"}, {"e", "lina@example.com"}, {"cct", "2027-06"},
        {"s", "1"}};
}

class DriverEditorTest : public AccountScreenTest
{
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        // Signing in comes before any editor is opened, since the save request is expected to
        // carry this cookie in its header.
        SignInRecord::saveLoginCookie(QStringLiteral("MVTSID=1;"), QStringLiteral("13800138000"));
        account.server.route(kDriverEditorSave, AccountTestServer::accepted({{"id", "12"}}));
    }
    AddUserCarMessageController* open(const QVariantMap& record = {})
    {
        auto* editor = new AddUserCarMessageController;
        editor->setDriverInfo(record);
        return push(editor);
    }
    // The pairs the last save sent after the common ones.
    QMap<QString, QString> sent() const
    {
        // A map drops the order of the pairs, so comparisons do not depend on it. With the common
        // keys removed, comparing the whole map also fails on a pair that should not have been
        // sent.
        QMap<QString, QString> pairs;
        for (const auto& [key, value] : account.server.lastRequest().query)
            pairs.insert(key, value);
        for (const char* common : {"terminal_type", "imei", "hashcode", "app_type"})
            pairs.remove(QString::fromLatin1(common));
        return pairs;
    }
    static void typeInto(UITextField* field, const QString& text)
    {
        // The keys go to the inner line edit of the focused field, as a user's would, so the
        // form's reactions to editing take part in the test.
        field->becomeFirstResponder();
        QTest::keyClicks(field->findChild<QLineEdit*>(), text);
    }
    // The user turns a wheel to the row.
    static void turn(UserCarVelmoraOrder_Input* form, int row, int component)
    {
        UIPickerView* picker = form->sheet()->picker();
        // As in UIKit, selecting a row from code does not report it to the delegate, so the form
        // is told by the separate call that follows.
        picker->selectRow(row, component, false);
        form->pickerViewDidSelectRowInComponent(picker, row, component);
    }
    static QString wheelTitle(UserCarVelmoraOrder_Input* form, int row, int component)
    {
        // Asks the form for the title directly, so a row can be read without turning the wheel to
        // it.
        return form->pickerViewTitleForRowForComponent(form->sheet()->picker(), row, component);
    }
    static QString title(UIButton* button) { return button->titleForState(UIControlStateNormal); }
};
} // namespace

TEST_F(DriverEditorTest, ANewDriverIsSavedWithoutIdAfterTheChecksInOrder)
{
    // An empty record means a new driver: the title says so, the delete button is hidden, and the
    // identity card is already chosen as the kind of paper.
    AddUserCarMessageController* editor = open();
    UserCarVelmoraOrder_Input* form = editor->input();
    EXPECT_EQ(editor->title(), QStringLiteral("新增提车人信息"));
    EXPECT_TRUE(form->deleteBtn->isHidden());
    EXPECT_EQ(ViewExt::y(form), 20);
    EXPECT_EQ(title(form->btnIDKind), QStringLiteral("二代身份证"));
    // No date is chosen for the user: the three stay empty until picked.
    for (UIButton* date : {form->btnIDOutdate, form->btnDriversLicenseOutdate, form->btnCreditCardOutdate})
        EXPECT_EQ(title(date), QString());
    EXPECT_EQ(form->obtainCreditCardOutYear(), QString());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-driver-editor-new"));

    // The checks run in the order name, phone, email, and the first failure alone gives the alert.
    // In the last row phone and email are filled, yet the missing name is reported. The phone 139
    // gets past its check in the third row, so a short number is enough here.
    const struct {
        QString name, phone, email, alert;
    } checks[] = {
        {"", "", "", "请填写用户名"},
        {"张伟", "", "", "请填写号码"},
        {"张伟", "139", "", "请填写邮箱"},
        {"", "139", "a@b.cn", "请填写用户名"},
    };
    for (const auto& check : checks) {
        form->txfName->setText(check.name);
        form->txfPhone->setText(check.phone);
        form->txfEmail->setText(check.email);
        editor->save();
        EXPECT_TRUE(alertShows(QStringLiteral("保存失败"), check.alert)) << check.alert.toStdString();
        // Closing the alert in each round makes sure the next check finds the alert of its own
        // row.
        closeAlerts();
    }
    EXPECT_EQ(account.server.requestCount(), 0);

    // The space inside the name must arrive at the server unchanged.
    form->txfName->setText(QStringLiteral("张 伟"));
    form->txfPhone->setText(QStringLiteral("13900000001"));
    form->txfEmail->setText(QStringLiteral("zw@example.cn"));
    form->onClick(form->btnMale);
    form->onClick(form->btnIsDefault);
    TestSupport::savePicture(navigation->view(), QStringLiteral("driver_editor_dates_unchosen"));
    editor->save();
    ASSERT_TRUE(answered());
    // Dates nobody chose are not sent.
    const QMap<QString, QString> expected{
        {"rn", "张 伟"}, {"ge", "1"}, {"pt", "1"}, {"m", "13900000001"}, {"e", "zw@example.cn"}, {"s", "1"}};
    // Comparing the whole map proves what is missing, such as the id and the three dates, along
    // with what is there. Here pt is 1 from the preselected identity card, ge is 1 from the click
    // on male, and s is 1 from the default box.
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(account.server.lastRequest().header("cookie"), "MVTSID=1;");
    // After an accepted save the editor leaves by itself, which brings the stack back to its root.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }));
}

TEST_F(DriverEditorTest, AStoredDriverIsShownAndSavedBackUnchanged)
{
    AddUserCarMessageController* editor = open(storedDriver());
    UserCarVelmoraOrder_Input* form = editor->input();
    EXPECT_EQ(editor->title(), QStringLiteral("提车人信息"));
    EXPECT_FALSE(form->deleteBtn->isHidden());
    EXPECT_EQ(editor->userId(), 12);
    EXPECT_EQ(title(form->btnIDKind), QStringLiteral("国际护照"));
    EXPECT_EQ(title(form->btnIDOutdate), QStringLiteral("2025年3月7日"));
    EXPECT_EQ(title(form->btnDriversLicenseOutdate), QStringLiteral("2028年11月30日"));
    EXPECT_EQ(title(form->btnCreditCardOutdate), QStringLiteral("2027年6月"));
    // A stored ge of 0 stands for female, while the new driver test sends 1 after a click on male.
    EXPECT_TRUE(form->btnFemale->isSelected());
    EXPECT_FALSE(form->btnMale->isSelected());
    EXPECT_TRUE(form->btnIsDefault->isSelected());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-driver-editor-filled"));

    editor->save();
    ASSERT_TRUE(answered());
    // Nothing was edited, so the values return as they came, except that the dates lose their
    // zeros: month 03 and day 07 come back as 3 and 7, and the card's month 06 as 6.
    const QMap<QString, QString> expected{{"id", "12"}, {"rn", "Li Na"}, {"ge", "0"}, {"pt", "2"}, {"pn", "E12345678"},
        {"ptm", "2025-3-7"}, {"dn", "D998"}, {"dt", "2028-11-30"}, {"m", "13911112222"}, {"e", "lina@example.com"},
        {"cct", "2027-6"}, {"s", "1"}};
    EXPECT_EQ(sent(), expected);
}

TEST_F(DriverEditorTest, TheEditorReadsBackTheDatesItWrites)
{
    // The editor sends months and days without leading zeros, so it must also read them that way,
    // even with one part padded and the other not. All three cases must end in the same titles and
    // the same pairs.
    const struct {
        QString date, month;
    } cases[] = {{"2025-03-07", "2027-06"}, {"2025-3-7", "2027-6"}, {"2025-03-7", "2027-6"}};
    for (const auto& c : cases) {
        QVariantMap record = storedDriver();
        record.insert("ptm", c.date);
        record.insert("cct", c.month);
        // A fresh editor is opened for each case, so a date read in one round cannot linger in the
        // next.
        AddUserCarMessageController* editor = open(record);
        UserCarVelmoraOrder_Input* form = editor->input();
        EXPECT_EQ(title(form->btnIDOutdate), QStringLiteral("2025年3月7日")) << c.date.toStdString();
        EXPECT_EQ(title(form->btnCreditCardOutdate), QStringLiteral("2027年6月")) << c.month.toStdString();
        editor->save();
        ASSERT_TRUE(answered());
        EXPECT_EQ(sent().value("ptm"), QStringLiteral("2025-3-7"));
        EXPECT_EQ(sent().value("cct"), QStringLiteral("2027-6"));
    }
}

TEST_F(DriverEditorTest, BadStoredKindsAndDatesShowNothingAndSendNothing)
{
    // Each column is spoiled on its own. Kinds fail outside 1 to 5, as 0, 6 and -1 do, or when
    // they are not wholly a number, as 1x. Dates fail with a missing, overlong or surplus part,
    // with no dash or another separator, with letters, or with an impossible month such as 13 or
    // 00. Empty and null values count as nothing chosen.
    const struct {
        QVariant kind;
        QVariant date;
        QVariant month;
    } cases[] = {
        {"0", "2025-3-", "2027-"},
        {"1x", "2025-123-7", "2027-006"},
        {"6", "20250307", "2027/06"},
        {"", "", ""},
        {QVariant::fromValue(nullptr), QVariant::fromValue(nullptr), QVariant::fromValue(nullptr)},
        {"x", "2025-13-01", "2027-00"},
        {"-1", "abcd-ef-gh", "2027-6-1"},
    };
    for (const auto& c : cases) {
        QVariantMap record = storedDriver();
        record.insert("pt", c.kind);
        record.insert("ptm", c.date);
        record.insert("cct", c.month);
        AddUserCarMessageController* editor = open(record);
        UserCarVelmoraOrder_Input* form = editor->input();
        // An unknown kind leaves the button blank; it must not fall back to the identity card that
        // a new driver starts with, or a save would change the stored paper.
        EXPECT_EQ(title(form->btnIDKind), QString());
        EXPECT_EQ(title(form->btnIDOutdate), QString());
        EXPECT_EQ(title(form->btnCreditCardOutdate), QString());
        editor->save();
        ASSERT_TRUE(answered());
        const QMap<QString, QString> pairs = sent();
        // The pair has to be left out altogether. contains() tells that apart from a pair sent
        // with an empty value, which value() alone would not.
        EXPECT_FALSE(pairs.contains("pt")) << c.kind.toString().toStdString();
        EXPECT_FALSE(pairs.contains("ptm"));
        EXPECT_FALSE(pairs.contains("cct"));
        // The licence date of the record is still good and must be sent, so one bad value neither
        // stops the save nor spoils its neighbours.
        EXPECT_EQ(pairs.value("dt"), QStringLiteral("2028-11-30"));
    }
}

TEST_F(DriverEditorTest, TheLicenceFollowsTheIdNumberOnlyForTheIdentityCard)
{
    UserCarVelmoraOrder_Input* form = open()->input();
    // A new form starts on the identity card, and for that kind the licence field copies the ID
    // number at each keystroke, the deletion below included.
    typeInto(form->txfIDNumber, QStringLiteral("1101"));
    EXPECT_EQ(form->txfDriversLicense->text(), QStringLiteral("1101"));
    QTest::keyClick(form->txfIDNumber->findChild<QLineEdit*>(), Qt::Key_Backspace);
    EXPECT_EQ(form->txfDriversLicense->text(), QStringLiteral("110"));

    form->onClick(form->btnIDKind);
    EXPECT_EQ(form->pointSheet(), UserCarVelmoraOrder_Input::kKindSheet);
    EXPECT_EQ(form->sheet()->obtainTitle(), QStringLiteral("证件类型"));
    EXPECT_EQ(form->sheet()->picker()->numberOfComponents(), 1);
    EXPECT_EQ(form->sheet()->picker()->numberOfRowsInComponent(0), 5);
    turn(form, 1, 0);
    TestSupport::savePicture(&window, QStringLiteral("account-driver-editor-kind-picker"));
    form->sheetDone(form->sheet());
    // Wheel rows count from 0 and kinds from 1, so row 1 is the passport with kind 2.
    EXPECT_EQ(title(form->btnIDKind), QStringLiteral("国际护照"));
    EXPECT_EQ(form->obtainIDKind(), QStringLiteral("2"));
    // With the passport chosen the copying stops: the ID number grows from 110 to 1109, while the
    // licence keeps the 110 it already had.
    typeInto(form->txfIDNumber, QStringLiteral("9"));
    EXPECT_EQ(form->txfIDNumber->text(), QStringLiteral("1109"));
    EXPECT_EQ(form->txfDriversLicense->text(), QStringLiteral("110"));
}

TEST_F(DriverEditorTest, TheDateWheelsCycleAndTheDayWheelFollowsTheMonth)
{
    UserCarVelmoraOrder_Input* form = open()->input();
    // The wheels begin with the current year in Beijing, so the expected year is taken from the
    // same clock; the machine's local year can differ around New Year.
    const int thisYear = BeijingClock::now().date().year();

    form->onClick(form->btnCreditCardOutdate);
    UIPickerView* picker = form->sheet()->picker();
    EXPECT_EQ(form->sheet()->obtainTitle(), QStringLiteral("有效日期"));
    ASSERT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 10000);
    EXPECT_EQ(form->pickerViewWidthForComponent(picker, 0), 180);
    EXPECT_EQ(form->pickerViewWidthForComponent(picker, 1), 120);
    const struct {
        int row;
        int yearOffset;
        int month;
    } rows[] = {{0, 0, 1}, {11, 11, 12}, {12, 12, 1}, {19, 19, 8}, {20, 0, 9}, {9999, 19, 4}};
    // Years repeat every 20 rows and months every 12. Row 20 is this year again, with month 20 %
    // 12 + 1 = 9. Row 9999, the last one, gives the year offset 9999 % 20 = 19 and the month 9999
    // % 12 + 1 = 4.
    for (const auto& r : rows) {
        EXPECT_EQ(wheelTitle(form, r.row, 0), QStringLiteral("%1年").arg(thisYear + r.yearOffset)) << r.row;
        EXPECT_EQ(wheelTitle(form, r.row, 1), QStringLiteral("%1月").arg(r.month)) << r.row;
    }
    turn(form, 3, 0);
    turn(form, 9999, 1);
    TestSupport::savePicture(&window, QStringLiteral("account-driver-editor-card-picker"));
    form->sheetDone(form->sheet());
    EXPECT_EQ(title(form->btnCreditCardOutdate), QStringLiteral("%1年4月").arg(thisYear + 3));

    form->onClick(form->btnDriversLicenseOutdate);
    // The picker fetched for the card sheet is used again for this one, now with a third wheel for
    // the day.
    ASSERT_EQ(picker->numberOfComponents(), 3);
    EXPECT_EQ(form->pickerViewWidthForComponent(picker, 0), 150);
    EXPECT_EQ(form->pickerViewWidthForComponent(picker, 2), 75);
    TestSupport::savePicture(&window, QStringLiteral("account-driver-editor-licence-picker"));

    // February of the wheel's first leap and first common year, and a 30-day month.
    int leap = 0;
    int common = 0;
    // The walk goes from the last of the 20 years down to the first, so the final write to each
    // variable is its smallest offset. The conditional picks which variable is written. Starting
    // from 2025, leap ends as 3, for 2028, and common as 0.
    for (int offset = 19; offset >= 0; --offset)
        (QDate::isLeapYear(thisYear + offset) ? leap : common) = offset;
    // Month rows count from 0, so row 1 is February, row 3 April and row 0 January.
    const struct {
        int yearRow;
        int monthRow;
        int days;
    } months[] = {{leap, 1, 29}, {common, 1, 28}, {0, 3, 30}, {0, 0, 31}};
    form->onClick(form->btnIDOutdate);
    EXPECT_EQ(form->pointSheet(), UserCarVelmoraOrder_Input::kPaperSheet);
    for (const auto& m : months) {
        turn(form, m.yearRow, 0);
        turn(form, m.monthRow, 1);
        // The day wheel wraps at the length of the chosen month: with 30 days, row 29 reads 30日
        // and row 30 reads 1日. The year must count as well as the month, or the two February cases
        // could not differ.
        EXPECT_EQ(wheelTitle(form, m.days - 1, 2), QStringLiteral("%1日").arg(m.days)) << m.days;
        EXPECT_EQ(wheelTitle(form, m.days, 2), QStringLiteral("1日")) << m.days;
    }
    // The year wheel still stands on row 0 from the last case of the loop, so this picks the 30th
    // of April of the current year.
    turn(form, 3, 1);
    turn(form, 29, 2);
    TestSupport::savePicture(&window, QStringLiteral("account-driver-editor-paper-picker"));
    form->sheetDone(form->sheet());
    EXPECT_EQ(title(form->btnIDOutdate), QStringLiteral("%1年4月30日").arg(thisYear));
    // Day row 30 of April is the 1st again when the choice is applied.
    form->onClick(form->btnIDOutdate);
    turn(form, 0, 0);
    turn(form, 3, 1);
    // April has 30 days, so row 30 comes to 30 % 30 = 0, the first day, and a 31st of April cannot
    // result.
    turn(form, 30, 2);
    form->sheetDone(form->sheet());
    EXPECT_EQ(title(form->btnIDOutdate), QStringLiteral("%1年4月1日").arg(thisYear));
}

TEST_F(DriverEditorTest, TheEditedFieldSitsUnderTheTopAndTheOffsetComesBack)
{
    AddUserCarMessageController* editor = open(storedDriver());
    UserCarVelmoraOrder_Input* form = editor->input();
    UIScrollView* scroll = editor->scrollView();
    // The position is measured inside the scrolled content, so it does not depend on how far the
    // view is scrolled.
    const qreal top = form->txfEmail->mapTo(scroll->contentView(), QPoint()).y();
    editor->keyboardToolBarDidShow(form->keyboardHelper(), nullptr, 260, form->txfEmail);
    // The field ends up 20 below the top edge: one at 300 in the content needs an offset of 280.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, top - 20));
    editor->keyboardToolbarDidHide(form->keyboardHelper(), nullptr, 0, form->txfEmail);
    // This is the furthest the content can rest when scrolled. For content shorter than the view
    // the difference is negative, and qMax makes the limit 0.
    const qreal limit = qMax<qreal>(0, scroll->contentSize().height() - ViewExt::height(scroll));
    EXPECT_LE(scroll->contentOffset().y(), limit);
    EXPECT_EQ(form->keyboardHelper()->fields().size(), 5);
}

TEST_F(DriverEditorTest, ARefusalKeepsTheFormAndADeleteGoesAtOnce)
{
    account.server.route(kDriverEditorSave, AccountTestServer::refused(QStringLiteral("该提车人不存在")));
    AddUserCarMessageController* editor = open(storedDriver());
    UserCarVelmoraOrder_Input* form = editor->input();
    // The edited phone number shows whether a refusal keeps the user's input or falls back to the
    // stored record.
    form->txfPhone->setText(QStringLiteral("13711112222"));
    editor->save();
    ASSERT_TRUE(answered());
    EXPECT_TRUE(alertShows(QStringLiteral("保存失败"), QStringLiteral("该提车人不存在")));
    closeAlerts();
    EXPECT_EQ(form->txfPhone->text(), QStringLiteral("13711112222"));
    EXPECT_EQ(form->txfName->text(), QStringLiteral("Li Na"));
    EXPECT_EQ(title(form->btnIDOutdate), QStringLiteral("2025年3月7日"));
    EXPECT_EQ(navigation->topViewController(), editor);

    // With the connection dropped there is no message from the server, so a fixed text about the
    // network is expected instead of the server's own words.
    account.server.route(kDriverEditorSave, LoopbackResponse::dropped());
    tap(form->deleteBtn);
    ASSERT_TRUE(answered());
    // A delete goes to the same address as a save, but carries only the id and the del mark and
    // none of the form's fields.
    EXPECT_EQ(sent(), (QMap<QString, QString>{{"id", "12"}, {"del", "del"}}));
    EXPECT_TRUE(alertShows(QStringLiteral("保存失败"), QStringLiteral("保存失败，请检查网络连接是否可用")));
    closeAlerts();
    // The flag must be down again after a failed delete, so that the editor is not left in its
    // deleting state.
    EXPECT_FALSE(editor->isDelete());

    account.server.route(kDriverEditorSave, AccountTestServer::accepted());
    tap(form->deleteBtn);
    ASSERT_TRUE(answered());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }));
}
