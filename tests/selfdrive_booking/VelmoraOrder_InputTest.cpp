/*
 * Checks a booking form view from its row layout, through its picker sheets and typed fields, to
 * its archive and its place in a cache. The fixture builds each view under a clock pinned to 15
 * June 2013, owns it through a list and parents it to the window. Its helpers turn wheels and tap
 * the sheet's toolbar as a user would, and seen() flattens a view into strings so that two views
 * can be compared whole. The tests open a sheet before they turn a wheel, and a choice reaches the
 * form with Done. A view handed to the cache is first released from the list, so that it has one
 * owner.
 */
#include "selfdrive_booking/VelmoraOrder_Input.h"

#include "PinnedClock.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/foundation/StringExt.h"
#include "core/storage/MVTBuffer.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrder_InputEntry.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const char* const kIDOutdate = "证件有效期需在还车日30日以上";
const char* const kHousehold = "户籍所在地是否为上海？";
const char* const kLicenceOutdate = "驾照领证须满6个月，有效期在还车日30日以上";

// What make() passes on for the optional rows. An empty or null household or licence text means
// the row is absent. id must not be null, because the layout test reads its first character
// without a check.
struct Rows {
    bool card;
    const char* id;
    const char* household;
    const char* licence;
};

class VelmoraOrder_InputTest : public ScreenStackTest
{
protected:
    // The views are owned by the list but are also children of the window's view. They go first,
    // because a Qt parent deletes its children and the list would then delete them a second time.
    void TearDown() override
    {
        views.clear();
        ScreenStackTest::TearDown();
    }
    // A view with those rows, shown in the window below the bar.
    VelmoraOrder_Input* make(const Rows& rows)
    {
        // The raw texts become QStrings here. A null pointer turns into a null QString, which Qt
        // compares equal to an empty one, so the table can use either for an absent row.
        auto* view = VelmoraOrder_Input::initNeedCreditCardOutdate(
            rows.card, QString::fromUtf8(rows.id), QString::fromUtf8(rows.household), QString::fromUtf8(rows.licence));
        show(view);
        return view;
    }
    // The form with all four optional rows, for tests that need the card button or the household
    // answers to exist.
    VelmoraOrder_Input* makeFull() { return make({true, kIDOutdate, kHousehold, kLicenceOutdate}); }
    void show(VelmoraOrder_Input* view)
    {
        // The list takes ownership before the view gets its Qt parent. When the list deletes a
        // view, the QObject destructor removes it from the parent, so the two do not clash as long
        // as the list goes first.
        views.emplace_back(view);
        view->setParent(window.rootViewController()->view());
        view->move(0, 64);
        view->show();
    }
    static void typeInto(UITextField* field, const QString& text)
    {
        // The field gets the focus, then the key events go to the QLineEdit inside it. The text is
        // added to what the field already holds, which the identity number test relies on when it
        // types one more character.
        field->becomeFirstResponder();
        QTest::keyClicks(field->findChild<QLineEdit*>(), text);
    }
    // The user turns a wheel to the row.
    static void turn(VelmoraOrder_Input* view, int row, int component)
    {
        // The sheet's picker is shared by all kinds of sheet, so the row and component mean
        // whatever the sheet opened last gives them.
        UIPickerView* picker = view->sheet()->picker();
        picker->selectRow(row, component, false);
        // The view is told of the row directly, in the same form as a picker reports a turn to its
        // delegate. Both calls get the same row, so the wheel and the view's pending choice agree.
        view->pickerViewDidSelectRowInComponent(picker, row, component);
    }
    static void tapSheet(VelmoraOrder_Input* view, int tag)
    {
        // The button is looked up by its tag in the toolbar and passed to the handler, so Done and
        // Cancel run the sheet's own code without a mouse event. The tag must belong to a
        // UIButton, otherwise the cast yields null.
        view->sheet()->itemClicked(qobject_cast<UIButton*>(ViewExt::viewWithTag(view->sheet()->toolbar(), tag)));
    }
    // A null button gives an empty title, so a removed button can be asked without a crash.
    static QString title(UIButton* button) { return button ? button->titleForState(UIControlStateNormal) : QString(); }

    // Everything a renter sees of the view and the form reads from it.
    static QStringList seen(VelmoraOrder_Input* view)
    {
        // A label taken out of the view leaves a null pointer. It is written as a marker instead
        // of an empty string, so a removed row differs from a row that is there with no text.
        const auto text = [](UILabel* label) { return label ? label->text() : QStringLiteral("<removed>"); };
        // Heights are part of the picture because they show whether the sections shrank for their
        // removed rows, which the texts alone would not tell.
        const auto height = [](QWidget* box) { return QString::number(ViewExt::height(box)); };
        return {text(view->lblIDOutdate), text(view->lblHousehold), text(view->lblDriversLicenseOutdate),
            view->btnCreditCardOutdate ? title(view->btnCreditCardOutdate) : QStringLiteral("<removed>"),
            height(view->vContainID), height(view->vContainDriversLicense), height(view->vContainCreditCard),
            height(view), view->obtainSex() ? "male" : "female", view->obtainName(), title(view->btnIDKind),
            view->obtainIDKind(), view->obtainIDNumber(), view->obtainDriversLicenseNumber(), view->obtainPhoneNumber(),
            view->obtainEmail(), view->obtainNote(), view->obtainCreditCardOutYear(), view->obtainCreditCardOutMonth(),
            view->obtainHousrhold(),
            QStringLiteral("%1-%2-%3")
                .arg(view->dateSheet().year)
                .arg(view->dateSheet().month)
                .arg(view->dateSheet().day)};
    }
    // A view filled in as a renter would, with the identity-expiry and licence rows taken out.
    VelmoraOrder_Input* filled()
    {
        // The household row has to stay, because the answer button tapped at the end exists only
        // with it. The mix of removed and kept rows makes the archive carry both states.
        VelmoraOrder_Input* view = make({true, "", kHousehold, ""});
        view->onClick(view->btnFemale);
        view->setName(QStringLiteral("李 娜"));
        // The index counts from 0, so 1 is the second kind, the passport. The licence number below
        // differs from the identity number, so a mix-up of the two would show in seen().
        view->setPointIDKind(1);
        view->setIDNumber(QStringLiteral("E12345678"));
        view->setDriversLicenseNumber(QStringLiteral("310101199001011234"));
        view->setPhoneNumber(QStringLiteral("13911112222"));
        view->setEmail(QStringLiteral("lina@example.com"));
        // The line break checks that the note survives as more than one line.
        view->setNote(QStringLiteral("儿童座椅\n一个"));
        // The card date and the sheet date share year and month but differ in the day, 1 against
        // 15, so an archive that stored one for both would be noticed.
        view->setDateCreditCard({2018, 2, 1});
        view->setDateSheet({2018, 2, 15});
        view->onClick(view->btnHouseholdNo);
        return view;
    }
    // Writes with the stream's default version and byte order. The tests read with a plain
    // QDataStream too, so both ends agree on the format.
    static QByteArray archive(VelmoraOrder_Input* view)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        view->encodeWithCoder(out);
        return bytes;
    }

    // Today for the view. The expected values follow from it: the year wheel starts at 2013, an
    // unset card sheet opens at June, and the sheet's date keeps day 15. Another date here would
    // change those numbers in the tests.
    PinnedClock clock{QDate(2013, 6, 15)};
    // Owns the views made by a test. An entry released to the cache stays in the list as a null
    // pointer, which clear() passes over.
    std::vector<std::unique_ptr<VelmoraOrder_Input>> views;
};
} // namespace

TEST_F(VelmoraOrder_InputTest, RowsTheSettingsDoNotAskForAreTakenOutAndTheRowsBelowMoveUp)
{
    // Covers all rows, none, each one missing alone, and both identity rows missing together. Null
    // stands in for the empty text in two cases, since either must remove the row. A null picture
    // name means no picture is saved.
    const struct {
        Rows rows;
        const char* picture;
    } cases[] = {
        {{true, kIDOutdate, kHousehold, kLicenceOutdate}, "VelmoraOrder_Input_all_rows"},
        {{false, "", nullptr, ""}, "VelmoraOrder_Input_no_rows"},
        {{false, kIDOutdate, kHousehold, kLicenceOutdate}, nullptr},
        {{true, "", kHousehold, kLicenceOutdate}, nullptr},
        {{true, kIDOutdate, "", kLicenceOutdate}, nullptr},
        {{true, kIDOutdate, kHousehold, nullptr}, nullptr},
        {{true, "", "", kLicenceOutdate}, nullptr},
    };
    for (const auto& c : cases) {
        const Rows& rows = c.rows;
        const bool householdRow = rows.household && *rows.household;
        // Counts the optional rows of the identity section, 0 to 2, from the first character of
        // each text.
        const int idRows = (*rows.id ? 1 : 0) + (householdRow ? 1 : 0);
        const bool licenceRow = rows.licence && *rows.licence;
        SCOPED_TRACE(testing::Message() << rows.card << idRows << licenceRow);
        VelmoraOrder_Input* view = make(rows);

        // A removed label counts as an empty text, so the same comparison covers a row that is
        // there and one that is not.
        EXPECT_EQ(view->lblIDOutdate ? view->lblIDOutdate->text() : QString(), QString::fromUtf8(rows.id));
        EXPECT_EQ(view->lblHousehold ? view->lblHousehold->text() : QString(), QString::fromUtf8(rows.household));
        EXPECT_EQ(view->lblDriversLicenseOutdate ? view->lblDriversLicenseOutdate->text() : QString(),
            QString::fromUtf8(rows.licence));
        EXPECT_EQ(view->btnCreditCardOutdate.isNull(), !rows.card);

        // Each removed row takes 56 points and its views; nothing is left below the section's edge.
        EXPECT_EQ(ViewExt::height(view->vContainID), 4 * 44 + idRows * 56);
        // The household row holds its yes-or-no answer besides the question and the rule.
        EXPECT_EQ(ViewExt::subviews(view->vContainID).size(), 14 + 2 * idRows + (householdRow ? 1 : 0));
        EXPECT_EQ(view->btnHouseholdYes.isNull(), !householdRow);
        EXPECT_EQ(ViewExt::height(view->vContainDriversLicense), 44 + (licenceRow ? 56 : 0));
        EXPECT_EQ(ViewExt::subviews(view->vContainDriversLicense).size(), 3 + (licenceRow ? 2 : 0));
        EXPECT_EQ(ViewExt::height(view->vContainCreditCard), 2 * 44 + (rows.card ? 56 : 0));
        for (QWidget* section :
            {view->vContainID.data(), view->vContainDriversLicense.data(), view->vContainCreditCard.data()}) {
            // The lowest edge of the subviews must equal the section's height. A larger value
            // means a view sticks out, a smaller one means a gap where a row was removed.
            qreal bottom = 0;
            for (QWidget* sub : ViewExt::subviews(section))
                bottom = qMax(bottom, ViewExt::maxY(sub));
            EXPECT_EQ(bottom, ViewExt::height(section));
        }
        // The household question follows the identity expiry row, at 176 + 56 = 232, and moves up
        // to 176 when that row is gone.
        if (view->lblHousehold) {
            EXPECT_EQ(ViewExt::y(view->lblHousehold), view->lblIDOutdate ? 4 * 44 + 56 : 4 * 44);
        }
        // The card row stands above the phone field in the same section, so without it the phone
        // row starts at the top.
        EXPECT_EQ(ViewExt::y(view->txfPhone), rows.card ? 56 : 0);

        // Sections stacked 10 apart, the caption and the note below; the view ends with the note.
        EXPECT_EQ(ViewExt::origin(view->vContainID), QPointF(10, 0));
        EXPECT_EQ(ViewExt::y(view->vContainDriversLicense), ViewExt::maxY(view->vContainID) + 10);
        EXPECT_EQ(ViewExt::y(view->vContainCreditCard), ViewExt::maxY(view->vContainDriversLicense) + 10);
        // Below the last section come a gap of 10, a caption of 35 and another gap of 10, so the
        // note starts 55 under it.
        EXPECT_EQ(ViewExt::y(view->txvNote), ViewExt::maxY(view->vContainCreditCard) + 10 + 35 + 10);
        EXPECT_EQ(ViewExt::size(view), QSizeF(320, ViewExt::maxY(view->txvNote)));
        if (c.picture)
            TestSupport::savePicture(&window, QString::fromLatin1(c.picture));
        // The view leaves the window before the next one is made, so pictures and positions are
        // not mixed with an earlier case.
        views.clear();
    }
}

TEST_F(VelmoraOrder_InputTest, TheKindSheetOffersFiveKindsAndCancelChangesNothing)
{
    // A new form starts at the first kind of the table. The value sent is the row plus 1, as row 0
    // gives "1" here and row 3 gives "4" below.
    VelmoraOrder_Input* view = makeFull();
    EXPECT_EQ(title(view->btnIDKind), QStringLiteral("二代身份证"));
    EXPECT_EQ(view->obtainIDKind(), QStringLiteral("1"));
    // The first opening goes through the button's touch event, which also proves that the button
    // is wired to the view. Later openings call the handler directly.
    view->btnIDKind->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(view->sheet()->isShowing());
    UIPickerView* picker = view->sheet()->picker();
    EXPECT_EQ(view->sheet()->obtainTitle(), QStringLiteral("证件类型"));
    ASSERT_EQ(picker->numberOfComponents(), 1);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 5);
    EXPECT_EQ(view->pickerViewWidthForComponent(picker, 0), 300);
    QStringList titles;
    for (int row = 0; row < 5; ++row)
        titles << view->pickerViewTitleForRowForComponent(picker, row, 0);
    EXPECT_EQ(titles, QStringList({"二代身份证", "国际护照", "回乡证", "台胞证", "其他证件"}));
    // The turn alone must not change the form. Done then takes row 3.
    turn(view, 3, 0);
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrder_Input_kind_sheet"));
    tapSheet(view, ActionSheetPicker::kDoneTag);
    EXPECT_EQ(title(view->btnIDKind), QStringLiteral("台胞证"));
    EXPECT_EQ(view->obtainIDKind(), QStringLiteral("4"));

    view->onClick(view->btnIDKind);
    // The wheel is left at row 1 on Cancel. The next opening must therefore place it again from
    // the form's kind, row 3, and not leave it where it stood.
    turn(view, 1, 0);
    tapSheet(view, ActionSheetPicker::kCancelTag);
    EXPECT_EQ(title(view->btnIDKind), QStringLiteral("台胞证"));

    // The sheet opens at the kind shown.
    view->onClick(view->btnIDKind);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    tapSheet(view, ActionSheetPicker::kCancelTag);

    // A saved driver's kind outside the table: none is chosen, the row asks for one and nothing
    // is sent for it; the sheet opens at the first kind.
    for (const int unknown : {-1, 5, 7}) {
        SCOPED_TRACE(unknown);
        // One value below the table and two above it: 5 is the first index past the five kinds and
        // 7 lies further out.
        view->setPointIDKind(unknown);
        EXPECT_EQ(title(view->btnIDKind), QStringLiteral("请选择证件类型"));
        EXPECT_EQ(view->obtainIDKind(), QString());
        view->onClick(view->btnIDKind);
        // The wheel is clamped to its nearest end: -1 gives row 0, while 5 and 7 give row 4, the
        // last. The sheet is cancelled, so the form stays without a kind for the next value.
        EXPECT_EQ(picker->selectedRowInComponent(0), unknown < 0 ? 0 : 4);
        tapSheet(view, ActionSheetPicker::kCancelTag);
    }
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrder_Input_unknown_kind"));
    // A valid index after the unknown ones brings the title back, so the unknown state does not
    // stick.
    view->setPointIDKind(2);
    EXPECT_EQ(title(view->btnIDKind), QStringLiteral("回乡证"));
}

TEST_F(VelmoraOrder_InputTest, TheCardSheetsWheelsSeemEndlessAndDoneTakesTheMonth)
{
    VelmoraOrder_Input* view = makeFull();
    // No month is made up: the row asks, nothing is sent, and the wheels open at this month.
    EXPECT_EQ(title(view->btnCreditCardOutdate), QStringLiteral("请选择"));
    EXPECT_EQ(view->obtainCreditCardOutYear(), QString(""));
    EXPECT_EQ(view->obtainCreditCardOutMonth(), QString(""));
    view->btnCreditCardOutdate->sendActionsForControlEvents(UIControl::TouchUpInside);
    UIPickerView* picker = view->sheet()->picker();
    // Reads year and month back from where the wheels stand. The second argument is the first year
    // of the wheel, the pinned year.
    const auto opensAt = [&] { return PaperEntry::chosenDate(picker, 2013); };
    EXPECT_EQ(opensAt().year, 2013);
    EXPECT_EQ(opensAt().month, 6);
    EXPECT_EQ(view->sheet()->obtainTitle(), QStringLiteral("有效日期"));
    ASSERT_EQ(picker->numberOfComponents(), 2);
    // Both wheels have far more rows than values, and the titles repeat. The year repeats after 20
    // rows, the month after 12.
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 10000);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 10000);
    EXPECT_EQ(view->pickerViewWidthForComponent(picker, 0), 180);
    EXPECT_EQ(view->pickerViewWidthForComponent(picker, 1), 120);
    // A year row gives 2013 + row % 20: row 19 is 2032, row 20 starts again at 2013 and row 25 is
    // 2018. A month row gives row % 12 + 1: row 13 is February, and row 9999 leaves 3 after 833
    // rounds, so April.
    const struct {
        int row, component;
        const char* title;
    } wheels[] = {{0, 0, "2013年"}, {19, 0, "2032年"}, {20, 0, "2013年"}, {25, 0, "2018年"}, {0, 1, "1月"},
        {11, 1, "12月"}, {13, 1, "2月"}, {9999, 1, "4月"}};
    for (const auto& w : wheels)
        EXPECT_EQ(view->pickerViewTitleForRowForComponent(picker, w.row, w.component), QString::fromUtf8(w.title));

    turn(view, 25, 0);
    turn(view, 13, 1);
    // The turns reach the sheet's date before Done. There is no day wheel, so the day stays at the
    // 15th of the pinned today.
    EXPECT_EQ(view->dateSheet(), (PaperEntry::DateParts{2018, 2, 15}));
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrder_Input_card_sheet"));
    // Cancel drops the turned month. The title still asks and nothing is sent, although the
    // sheet's date had changed.
    tapSheet(view, ActionSheetPicker::kCancelTag);
    EXPECT_EQ(title(view->btnCreditCardOutdate), QStringLiteral("请选择"));
    EXPECT_EQ(view->obtainCreditCardOutYear(), QString(""));

    view->onClick(view->btnCreditCardOutdate);
    turn(view, 25, 0);
    turn(view, 13, 1);
    tapSheet(view, ActionSheetPicker::kDoneTag);
    EXPECT_EQ(title(view->btnCreditCardOutdate), QStringLiteral("2018年2月"));
    EXPECT_EQ(view->obtainCreditCardOutYear(), QStringLiteral("2018"));
    EXPECT_EQ(view->obtainCreditCardOutMonth(), QStringLiteral("2"));
    // Done stores the first day of the month, not the 15 held in the sheet's date.
    EXPECT_EQ(view->dateCreditCard(), (PaperEntry::DateParts{2018, 2, 1}));
    // Opened again, the wheels stand at the month shown, the year 2032 too.
    view->onClick(view->btnCreditCardOutdate);
    EXPECT_EQ(opensAt().year, 2018);
    EXPECT_EQ(opensAt().month, 2);
    tapSheet(view, ActionSheetPicker::kCancelTag);
    // 2032 is the last of the 20 years and December the last month, so this is the upper end of
    // both wheels.
    view->setDateCreditCard({2032, 12, 1});
    view->onClick(view->btnCreditCardOutdate);
    EXPECT_EQ(opensAt().year, 2032);
    EXPECT_EQ(opensAt().month, 12);
    // Done without a turn must give back the month the wheels opened at, so opening and confirming
    // loses nothing.
    tapSheet(view, ActionSheetPicker::kDoneTag);
    EXPECT_EQ(title(view->btnCreditCardOutdate), QStringLiteral("2032年12月"));
    view->setDateCreditCard({2018, 2, 1});

    // No other sheet has wheels.
    view->showSheetWithType(5);
    EXPECT_EQ(picker->numberOfComponents(), 0);
    tapSheet(view, ActionSheetPicker::kDoneTag);
    EXPECT_EQ(title(view->btnCreditCardOutdate), QStringLiteral("2018年2月"));
}

TEST_F(VelmoraOrder_InputTest, DayValuesWrapWithTheLengthOfTheMonth)
{
    VelmoraOrder_Input* view = makeFull();
    // Covers a short month, both lengths of February and a long month. Month 13 and an all-zero
    // date fall back to 31 days, so an incomplete date still yields a usable range.
    const struct {
        PaperEntry::DateParts date;
        int days;
    } months[] = {{{2013, 4, 1}, 30}, {{2012, 2, 1}, 29}, {{2013, 2, 1}, 28}, {{2013, 1, 1}, 31}, {{2013, 13, 1}, 31},
        {{0, 0, 0}, 31}};
    for (const auto& m : months) {
        SCOPED_TRACE(m.date.month);
        EXPECT_EQ(VelmoraOrder_Input::obtainDaysRange(m.date), m.days);
        // Component 2 is the day, counted as row % days + 1. In April row 29 gives 30 and row 30
        // wraps to 1.
        EXPECT_EQ(view->valueForComponet(2, m.days - 1, m.date), m.days);
        EXPECT_EQ(view->valueForComponet(2, m.days, m.date), 1);
    }
    // The date is not needed for the other wheels: row 45 is 2013 + 45 % 20 = 2018, and row 23 is
    // 23 % 12 + 1 = 12.
    EXPECT_EQ(view->valueForComponet(0, 45, {}), 2018);
    EXPECT_EQ(view->valueForComponet(1, 23, {}), 12);
}

TEST_F(VelmoraOrder_InputTest, TheIdNumberFillsTheLicenceOnlyForTheIdentityCardAndReturnMovesOn)
{
    VelmoraOrder_Input* view = make({false, "", "", ""});
    // The form starts with the identity card, so typing the number copies it to the licence field,
    // the closing letter included.
    typeInto(view->txfIDNumber, QStringLiteral("31010119900101123X"));
    EXPECT_EQ(view->obtainDriversLicenseNumber(), QStringLiteral("31010119900101123X"));
    view->onClick(view->btnIDKind);
    turn(view, 1, 0);
    tapSheet(view, ActionSheetPicker::kDoneTag);
    // With the passport chosen the extra character reaches the identity number alone. The licence
    // keeps the copy made earlier and is not cleared by the change of kind.
    typeInto(view->txfIDNumber, QStringLiteral("9"));
    EXPECT_EQ(view->obtainIDNumber(), QStringLiteral("31010119900101123X9"));
    EXPECT_EQ(view->obtainDriversLicenseNumber(), QStringLiteral("31010119900101123X"));

    // Return goes on through the fields in their order, the note last.
    const QList<UITextInput*> order
        = {view->txfName, view->txfIDNumber, view->txfDriversLicense, view->txfPhone, view->txfEmail, view->txvNote};
    EXPECT_EQ(view->keyboardHelper()->fields(), order);
    view->txfPhone->becomeFirstResponder();
    QTest::keyClick(view->txfPhone->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_TRUE(view->txfEmail->isFirstResponder());
    QTest::keyClick(view->txfEmail->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_TRUE(view->txvNote->isFirstResponder());

    // The sex buttons: exactly one selected, a second tap keeps it.
    for (UIButton* tapped : {view->btnFemale, view->btnFemale, view->btnMale}) {
        tapped->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_TRUE(tapped->isSelected());
        EXPECT_NE(view->btnMale->isSelected(), view->btnFemale->isSelected());
    }
    // The renter answers the expiry questions by booking, asked or not; the household question
    // not asked reads as the service's "1".
    EXPECT_EQ(VelmoraOrder_Input::obtainIDOutdate(), QStringLiteral("1"));
    EXPECT_EQ(VelmoraOrder_Input::obtainDriversLicenseOutdate(), QStringLiteral("1"));
    // This form was built without the household row, so the answer is fixed. A form that shows the
    // question gives an empty answer until a button is tapped.
    EXPECT_EQ(view->obtainHousrhold(), QStringLiteral("1"));
}

// The household question is answered yes or no, exactly one at a time, and nothing is sent for
// it until the renter answers.
TEST_F(VelmoraOrder_InputTest, TheHouseholdQuestionIsAnsweredYesOrNo)
{
    VelmoraOrder_Input* view = makeFull();
    EXPECT_EQ(view->obtainHousrhold(), QString());
    // Neither answer is preselected, which matches the empty value sent above.
    EXPECT_FALSE(view->btnHouseholdYes->isSelected());
    EXPECT_FALSE(view->btnHouseholdNo->isSelected());
    // The answers sit beside the question, inside the row.
    EXPECT_LE(ViewExt::maxX(view->lblHousehold), ViewExt::x(view->btnHouseholdYes->parentWidget()));
    // No is tapped twice to show that a repeated tap keeps the answer, then Yes replaces it.
    const struct {
        UIButton* tapped;
        const char* sent;
    } taps[] = {{view->btnHouseholdNo, "0"}, {view->btnHouseholdNo, "0"}, {view->btnHouseholdYes, "1"}};
    for (const auto& tap : taps) {
        tap.tapped->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(view->obtainHousrhold(), QString::fromLatin1(tap.sent));
        EXPECT_TRUE(tap.tapped->isSelected());
        EXPECT_NE(view->btnHouseholdYes->isSelected(), view->btnHouseholdNo->isSelected());
    }
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrder_Input_household_answered"));
}

TEST_F(VelmoraOrder_InputTest, AnArchiveRebuildsTheViewAsItWas)
{
    // One form with some rows removed and fields filled, one with all rows and no input, and one
    // with none of the optional rows.
    for (VelmoraOrder_Input* original : {filled(), makeFull(), make({false, "", "", ""})}) {
        const QByteArray bytes = archive(original);
        QDataStream in(bytes);
        // The restored view belongs to this pointer and is never shown in the window, so its
        // heights must come from the layout alone.
        std::unique_ptr<VelmoraOrder_Input> restored(VelmoraOrder_Input::initWithCoder(in));
        ASSERT_NE(restored, nullptr);
        // The reader must use up exactly what the writer wrote. Bytes left over would mean that
        // the two disagree on the fields.
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(seen(restored.get()), seen(original));
        // Today is taken anew, the sheet's date and the card's come from the archive.
        EXPECT_EQ(restored->dateCurrent(), (PaperEntry::DateParts{2013, 6, 15}));
        EXPECT_EQ(restored->dateCreditCard(), original->dateCreditCard());
    }
    // Literal values guard against an error that seen() would repeat on both sides of the
    // comparison above.
    EXPECT_EQ(seen(filled()).mid(0, 4), QStringList({"<removed>", kHousehold, "<removed>", "2018年2月"}));
}

TEST_F(VelmoraOrder_InputTest, AShortOrWronglyTypedArchiveMakesNoView)
{
    const QByteArray good = archive(filled());
    QList<QByteArray> bad;
    // Each length from 0 to one byte short of the whole is tried, so a cut at any field, or inside
    // one, must be refused.
    for (qsizetype size = 0; size < good.size(); ++size)
        bad << good.left(size);
    // Archives of other shapes: fourteen texts, fourteen numbers, an archive of another kind.
    QByteArray texts;
    QByteArray numbers;
    QByteArray variants;
    QDataStream textOut(&texts, QIODevice::WriteOnly);
    QDataStream numberOut(&numbers, QIODevice::WriteOnly);
    QDataStream variantOut(&variants, QIODevice::WriteOnly);
    for (int i = 0; i < 15; ++i) {
        textOut << QStringLiteral("x");
        numberOut << qint32(1);
        variantOut << QVariant(true);
    }
    bad << texts << numbers << variants;
    for (const QByteArray& bytes : bad) {
        QDataStream in(bytes);
        // A refused archive is printed in hex, so the failing length or shape can be told from the
        // output.
        EXPECT_EQ(VelmoraOrder_Input::initWithCoder(in), nullptr) << bytes.toHex().toStdString();
        // The stream must carry the failure too, so that a caller reading on from it can see that
        // the data was bad.
        EXPECT_NE(in.status(), QDataStream::Ok);
    }
}

TEST_F(VelmoraOrder_InputTest, TheCacheKeepsTheLiveViewAndAFlushItsArchive)
{
    QTemporaryDir home;
    MVTBuffer cache(home.path() + QStringLiteral("/buffer"));
    const QString key = VelmoraOrder_InputEntry::bufferKey();
    // A QPointer becomes null when the view is deleted, which lets the test watch the cache's
    // ownership without holding the view alive.
    QPointer<VelmoraOrder_Input> live = filled();
    // Recorded before the cache takes over, because the flush below deletes this view.
    const QStringList typed = seen(live);
    // The list gives the view up before the cache entry owns it, otherwise both would delete it.
    // This relies on filled() having added it last.
    views.back().release();
    ASSERT_TRUE(cache.setObjectForKey(QVariant::fromValue(VelmoraOrder_InputEntry(live)), key));
    // Before a flush the cache returns the same object, not a copy rebuilt from an archive.
    EXPECT_EQ(cache.objectForKey(key).value<VelmoraOrder_InputEntry>().view(), live.data());

    // Written out, the view goes with the last share of it; a read makes a new one from the file.
    cache.flush();
    // The file on disk is named by the MD5 of the key.
    const QString file = cache.objectPath(StringExt::stringFromMD5(key));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(live.isNull());
    const QPointer<VelmoraOrder_Input> reread = cache.objectForKey(key).value<VelmoraOrder_InputEntry>().view();
    ASSERT_FALSE(reread.isNull());
    // The view read from the file is a new object, so it is compared by what it shows.
    EXPECT_EQ(seen(reread), typed);

    // Removing the key deletes the view and the file.
    cache.removeObjectForKey(key);
    EXPECT_TRUE(reread.isNull());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(cache.objectForKey(key).isValid());

    // A view its parent deleted first is no entry and writes none.
    auto* orphan = makeFull();
    views.back().release();
    cache.setObjectForKey(QVariant::fromValue(VelmoraOrder_InputEntry(orphan)), key);
    // The cache still holds the entry while its view is deleted from outside. The entry has to
    // notice this and neither return the dead pointer nor delete it again.
    delete orphan;
    EXPECT_EQ(cache.objectForKey(key).value<VelmoraOrder_InputEntry>().view(), nullptr);
    cache.flush();
    EXPECT_FALSE(QFile::exists(file));
    cache.removeObjectForKey(key);
}
