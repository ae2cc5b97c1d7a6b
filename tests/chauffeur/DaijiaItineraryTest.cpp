/*
 * Drives the itinerary part of a chauffeur order form against a loopback server: day rows, plan
 * and flight boxes, date and time pickers, and the price recheck. Quote, search parameters and
 * header are shared with the itinerary by shared pointer, so tests change them after set-up and
 * the next row built shows it. A row's start is the header's time; its end is the parameters' time
 * plus the daily share of the quote's hours. One tap on a row's button opens it and the next
 * closes it. Closing sends the recheck, whose answer returns through the two callbacks the fixture
 * records.
 */
#include "chauffeur/DaijiaItinerary.h"

#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "chauffeur/DaijiaFormLayout.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/views/StrokeView.h"
#include "chauffeur/views/TravelPlan.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "places/CalendarViewController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
const QString kValidate = QStringLiteral("/Interface/v120906/DailyOrderValidate.php");
const QString kDaijiaItineraryLoading = QStringLiteral("正在加载，请稍候...");

// A plain screen holding the form's body, the itinerary built into it as the form builds it,
// and the price bar's two answers counted.
class DaijiaItineraryTest : public ScreenServerTest
{
protected:
    DaijiaItineraryTest()
        : ScreenServerTest({"host.chauffeur", "host.interface"}, {}, Scheme::Https)
    {
    }
    // The order matters: the base class sets up the navigation stack used here, the layout needs
    // its scroll view before rows are added, and the picker comes after the itinerary that its
    // done callback calls.
    void SetUp() override
    {
        ScreenServerTest::SetUp();
        screen = new UIViewController;
        navigation->pushViewController(screen, false);
        scroll = new UIScrollView(screen->view());
        ViewExt::setFrame(scroll, QRectF(0, 0, 320, 416));
        ViewExt::setBackgroundColor(scroll, QColor(235, 235, 235));
        scroll->show();
        layout.setScrollView(scroll);
        // The id holds two characters with a meaning in a URL. Sent unescaped, the & would end the
        // parameter and the # the whole query, so the later check of "i" also covers the encoding.
        quote->setDaijiaID(QStringLiteral("a&b#"));
        // Eight hours over the two days set below make a share of four, so a row that ends after
        // 20:00 reads 24:00.
        quote->setLHours(8);
        quote->setTotalPrice(Amount::fromYuan(1280));
        // The same moment as the header's time on purpose. Tests that must tell the two sources
        // apart change one of them.
        param->setHour(QStringLiteral("20"));
        param->setMinute(QStringLiteral("00"));
        header->setRequestID(QStringLiteral("4"));
        header->setPCarDate(QStringLiteral("2030-05-06"));
        header->setPCarTime(QStringLiteral("20:00"));
        header->setDay(2);
        itinerary = std::make_unique<DaijiaItinerary>(screen, &layout, nullptr);
        // The itinerary keeps working on these three objects, so a later setter call on the
        // fixture's copies is enough to change what it reads.
        itinerary->setInputs(quote, param, header);
        picker = std::make_unique<TimeActionSheetPicker>(
            TimeActionSheetPicker::PickUpTime, screen,
            [this](
                ActionSheetPicker* sheet) { itinerary->actionSheetDone(qobject_cast<TimeActionSheetPicker*>(sheet)); },
            TimeActionSheetPicker::Action());
        // Handed over as a raw pointer; the fixture stays the owner and has to keep the picker
        // alive as long as the itinerary may show it.
        itinerary->setTimeActionSheetPicker(picker.get());
        itinerary->setDiscountId([] { return QStringLiteral("[5]"); });
        itinerary->setPriceReset([this] { ++resets; });
        // Old and new price are joined into one string, so a single list comparison checks their
        // values, their order and how often the callback ran.
        itinerary->setPriceChanged([this](const QString& o, const QString& n) { changes.append(o + "->" + n); });
    }
    // The itinerary goes before the picker it points to, and both go before the base class takes
    // down the navigation stack that their screen was pushed on.
    void TearDown() override
    {
        IndicatorView::stopShared();
        itinerary.reset();
        picker.reset();
        ScreenServerTest::TearDown();
    }

    // The form's daily body: a caption, the day rows, and a section after them.
    void buildDays(int days)
    {
        // Set before the rows are added, because the hours are shared over the header's number of
        // days while a row is being built.
        header->setDay(days);
        layout.addCaptionView(QStringLiteral("填写行程"));
        for (int day = 1; day <= days; ++day) {
            itinerary->addStrokeView(day);
            // skView() is the row handled last, so it has to be collected right after the add; the
            // next add replaces it.
            rows.append(itinerary->skView());
        }
        // Stands for the form sections that follow the itinerary. Its position shows whether
        // opening and closing a day moves later content along with the rows.
        after = new QWidget;
        after->resize(300, 40);
        layout.fillView(after, 10, 10);
    }
    // Fires the touch-up action on the control directly, so no mouse position or event delivery is
    // involved.
    static void tap(UIButton* button) { button->sendActionsForControlEvents(UIControl::TouchUpInside); }
    static qreal y(QWidget* view) { return ViewExt::y(view); }
    static qreal height(QWidget* view) { return ViewExt::height(view); }
    qreal contentHeight() const { return layout.contentHeight(); }
    static bool overlayShows(const QString& text)
    {
        IndicatorView* overlay = IndicatorView::sharedIndicatorView();
        return overlay->isStarting() && overlay->text() == text;
    }
    // Works the sheet as a user would: sets the wheel, then taps the toolbar's done button, which
    // leads to actionSheetDone() through the callback from SetUp. A failed ASSERT here leaves this
    // helper but not the calling test.
    void pickOnWheel(const QString& time)
    {
        ASSERT_TRUE(picker->isShowing());
        picker->setSelectedTime(time);
        auto* done = qobject_cast<UIButton*>(ViewExt::viewWithTag(picker->toolbar(), ActionSheetPicker::kDoneTag));
        ASSERT_NE(done, nullptr);
        tap(done);
    }

    UIViewController* screen = nullptr;
    UIScrollView* scroll = nullptr;
    DaijiaFormLayout layout;
    std::shared_ptr<DaijiaDriveQuotationInfo> quote = std::make_shared<DaijiaDriveQuotationInfo>();
    std::shared_ptr<DaijiaRequestParam> param = std::make_shared<DaijiaRequestParam>();
    std::shared_ptr<DaijiaCarMessage> header = std::make_shared<DaijiaCarMessage>();
    std::unique_ptr<DaijiaItinerary> itinerary;
    std::unique_ptr<TimeActionSheetPicker> picker;
    QList<StrokeView*> rows;
    QWidget* after = nullptr;
    int resets = 0;
    QStringList changes;
};
} // namespace

TEST_F(DaijiaItineraryTest, EachDayIsAClosedRowOfItsTimesWithItsEntry)
{
    buildDays(2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(itinerary->skView(), rows.last());
    // Taken from the first row's own top less the gap of 10, so the loop checks left edge, size
    // and spacing relative to that row. Rows are 75 high with 10 between them, hence the step of
    // 85.
    const qreal captionBottom = y(rows[0]) - 10;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        StrokeView* row = rows[i];
        EXPECT_EQ(ViewExt::tag(row), i + 1);
        EXPECT_EQ(row->isDayLabel->text(), QStringLiteral("第%1天").arg(i + 1));
        EXPECT_EQ(row->isDateTimeLabel->text(), QStringLiteral("用车时间:20:00-24:00"));
        EXPECT_EQ(ViewExt::frame(row), QRectF(10, captionBottom + 10 + i * 85, 300, 75));
        for (QWidget* part : {static_cast<QWidget*>(row->isBeiZhuField), static_cast<QWidget*>(row->isShangcheButton),
                 static_cast<QWidget*>(row->isXiacheButton), static_cast<QWidget*>(row->isYesButton),
                 static_cast<QWidget*>(row->isNoLabel), static_cast<QWidget*>(row->isZaiwaiGuoyeLabel),
                 static_cast<QWidget*>(row->isZhuyiShixianLabel), static_cast<QWidget*>(row->isShangcheTimeLabel)})
            EXPECT_TRUE(ViewExt::isHidden(part));
        // A closed row shows the note as a label in place of the edit controls hidden above.
        EXPECT_FALSE(ViewExt::isHidden(row->isBeiZhuNeiRouLabel));
        EXPECT_FALSE(ViewExt::isHidden(row->isDateTimeLabel));
        EXPECT_EQ(y(row->isBeiZhuLabel), 43);
        EXPECT_EQ(y(row->isBeiZhuNeiRouLabel), 44);
        // Its note field is on a keyboard bar of its own that tells the form.
        ASSERT_NE(row->keyboardHelper(), nullptr);
        EXPECT_TRUE(row->keyboardHelper()->fields().contains(row->isBeiZhuField.data()));
        // With two rows, 1 - i is the index of the other one: two days must not share a keyboard
        // bar.
        EXPECT_NE(row->keyboardHelper(), rows[1 - i]->keyboardHelper());
    }
    // Closing an untouched day keeps its times rather than "用车时间:-".
    EXPECT_EQ(itinerary->saveArray(), QStringList({",[20:00,24:00,,0]", ",[20:00,24:00,,0]"}));
}

TEST_F(DaijiaItineraryTest, TheDayEndsAfterItsShareOfTheQuotesHours)
{
    // Hour and minute are the search parameters', hours and days the quote's and the header's;
    // "shown" is the resulting label.
    struct Case {
        const char* name;
        const char* hour;
        const char* minute;
        int hours;
        int days;
        const char* shown;
    };
    // The share is a whole division: 9 hours over 2 days add 4, so 09:30 becomes 13:30. A sum of
    // exactly 24 stays 24:00, whereas 22 + 4 = 26 wraps to 02:00. An early hour keeps its leading
    // zero, as in 01:15 + 8 = 09:15.
    const Case cases[] = {
        {"24 stays", "20", "00", 8, 2, "用车时间:09:00-24:00"},
        {"past midnight", "22", "00", 8, 2, "用车时间:09:00-02:00"},
        {"uneven share", "09", "30", 9, 2, "用车时间:09:00-13:30"},
        {"early, two digits", "01", "15", 8, 1, "用车时间:09:00-09:15"},
        {"no hours", "08", "45", 0, 3, "用车时间:09:00-08:45"},
    };
    // Differs from the parameters' times below, which proves that the start comes from the header
    // and the end from the parameters.
    header->setPCarTime(QStringLiteral("09:00"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        param->setHour(QString::fromUtf8(c.hour));
        param->setMinute(QString::fromUtf8(c.minute));
        quote->setLHours(c.hours);
        header->setDay(c.days);
        // Each case adds a further row for day 1 instead of updating the last one, so the label
        // read next was built from this case's values.
        itinerary->addStrokeView(1);
        ASSERT_NE(itinerary->skView(), nullptr);
        EXPECT_EQ(itinerary->skView()->isDateTimeLabel->text(), QString::fromUtf8(c.shown));
    }
    // No days to share the hours over adds none rather than dividing by zero.
    EXPECT_EQ(DaijiaItinerary::endTime(7, QStringLiteral("00"), 8, 0), QStringLiteral("07:00"));
}

TEST_F(DaijiaItineraryTest, OpeningADayMovesTheRowsBelowAndClosingItRechecksThePrice)
{
    // Twelve hours over three days keep the share at four, so the entries still end at 24:00.
    quote->setLHours(12);
    buildDays(3);
    // The middle day has a row on either side: the one above must stay put while the one below
    // moves.
    StrokeView* day2 = rows[1];
    const qreal day1Top = y(rows[0]);
    const QString overnight = day2->isZaiwaiGuoyeLabel->text();

    struct Case {
        const char* name;
        QString note;
        bool away;
        QString entered;
        bool tall;
    };
    // The cases run on the same row and build on each other: the last one opens a row that the
    // case before left with a tall note. Commas and brackets become full-width in the entry
    // because the entry uses the plain ones as its own separators.
    const Case cases[] = {
        {"one line, away", "接机,送公司", true, "接机，送公司", false},
        {"brackets, home", "[a],b", false, "［a］，b", false},
        {"lines", QString(60, QChar(0x8F66)), false, QString(60, QChar(0x8F66)), true},
        {"reopened after lines", "送机", true, "送机", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        const qreal day3Top = y(rows[2]);
        const qreal afterTop = y(after);
        const qreal content = contentHeight();
        // Read before the tap, since the height the closed row gave its note decides how far
        // opening moves the rest. With one line (18) or none, that is 140 - 75 = 65; a note 36
        // high would give 162 - 36 - 75 = 51.
        const qreal noteBefore = height(day2->isBeiZhuNeiRouLabel);
        // The first opening finds no note (140); later ones the note the last close showed.
        const qreal opening = (noteBefore > 18 ? 162 - noteBefore : 140) - 75;
        tap(day2->isXiuGaiButton);
        EXPECT_EQ(itinerary->skView(), day2);
        EXPECT_EQ(height(day2), 140);
        EXPECT_EQ(y(rows[2]), day3Top + opening);
        EXPECT_EQ(y(after), afterTop + opening);
        EXPECT_EQ(y(rows[0]), day1Top);
        EXPECT_EQ(contentHeight(), content + opening);
        // Opening alone must not ask the server; the recheck belongs to closing.
        EXPECT_EQ(server.requestCount(kValidate), 0);

        day2->isBeiZhuField->setText(c.note);
        // isYesButton stands for a day that ends away, which the entry marks with 1; isNoButton
        // gives 0.
        tap(c.away ? day2->isYesButton : day2->isNoButton);
        tap(day2->isXiuGaiButton);
        const qreal note = height(day2->isBeiZhuNeiRouLabel);
        if (c.tall) {
            EXPECT_GT(note, 18);
        }
        // Closing takes back an amount that depends on the new note, so it can differ from the
        // opening. With a note 36 high, 65 down and 51 up leave the rows below 14 lower; the next
        // round, 51 down and 65 up, returns those 14.
        const qreal closing = (note > 18 ? 162 - note : 140) - 75;
        EXPECT_EQ(y(rows[2]), day3Top + opening - closing);
        EXPECT_EQ(y(after), afterTop + opening - closing);
        EXPECT_EQ(contentHeight(), content + opening - closing);
        // A one-line note of 18 gives 18 + 57 = 75, the closed height the row started with.
        EXPECT_EQ(height(day2), note + 57);
        // The field and the row show what was typed.
        EXPECT_EQ(day2->isBeiZhuField->text(), c.note);
        // A day away shows the overnight caption behind the note. That suffix belongs to the label
        // and goes neither into the field nor into the entry.
        EXPECT_EQ(day2->isBeiZhuNeiRouLabel->text(), c.away ? c.note + QStringLiteral(" — ") + overnight : c.note);

        const QString entry = QStringLiteral(",[20:00,24:00,%1,%2]").arg(c.entered).arg(c.away ? 1 : 0);
        const QString fresh = QStringLiteral(",[20:00,24:00,,0]");
        // The neighbours' entries must stay as built: editing one day may not touch the others.
        EXPECT_EQ(itinerary->saveArray(), QStringList({fresh, entry, fresh}));
        // Checked before waiting: the overlay has to be up as soon as the closing tap returns.
        EXPECT_TRUE(overlayShows(kDaijiaItineraryLoading));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kValidate) == 1; }));
        EXPECT_EQ(server.lastRequest().queryValue("i"), QStringLiteral("a&b#"));
        EXPECT_EQ(server.lastRequest().queryValue("s"), QStringLiteral("3"));
        EXPECT_EQ(server.lastRequest().queryValue("t"), QStringLiteral("2030-05-06 20:00"));
        // The discount id and a fixed [0] lead, then the entries follow without a separator added,
        // since each brings its own leading comma.
        EXPECT_EQ(server.lastRequest().queryValue("o"), QStringLiteral("[5],[0]") + fresh + entry + fresh);
    }
}

TEST_F(DaijiaItineraryTest, TheRecheckAnswerResetsOrShowsBothPricesOrLeavesThemAlone)
{
    buildDays(2);
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int resets;
        QStringList changes;
    };
    // Prices are accepted as JSON numbers and as strings, even mixed within one answer: 1280 and
    // "1280" count as equal and trigger the reset. Differing prices report both, and a refusal,
    // bad JSON or a lost connection calls neither callback.
    const Case cases[] = {
        {"same price", LoopbackResponse::json(R"({"success":true,"result":{"op":1280,"np":"1280"}})"), 1, {}},
        {"another price", LoopbackResponse::json(R"({"success":true,"result":{"op":"1280","np":1480}})"), 0,
            {"1280->1480"}},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"行程有误"})"), 0, {}},
        {"not JSON", LoopbackResponse::text("oops"), 0, {}},
        {"transfer failed", LoopbackResponse::dropped(), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both callbacks keep adding to the fixture's members, so these are emptied to let each
        // case count from zero.
        resets = 0;
        changes.clear();
        server.clearRequests();
        answerOnce(kValidate, c.reply);
        // Opening and closing an untouched row is enough to trigger the recheck; the single
        // request counted below belongs to the second tap.
        tap(rows[0]->isXiuGaiButton);
        tap(rows[0]->isXiuGaiButton);
        // The closing tap starts the indicator at once, so its stopping means that the answer,
        // good or bad, has been dealt with and the counters can be read.
        ASSERT_TRUE(TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); }));
        EXPECT_EQ(server.requestCount(kValidate), 1);
        EXPECT_EQ(resets, c.resets);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(DaijiaItineraryTest, PickedTimesGoToTheOpenRowAndTheSearch)
{
    buildDays(2);
    StrokeView* day1 = rows[0];
    tap(day1->isXiuGaiButton);
    struct Case {
        const char* name;
        UIButton* button;
        const char* preset;
        const char* picked;
        const char* start;
        const char* end;
    };
    // The second case relies on the first: its start of 09:00 is what the pick-up case picked. The
    // presets are 10:00 and 18:00, not the row's own 20:00 and 24:00.
    const Case cases[] = {
        {"pick-up", day1->isShangcheButton, "10:00", "09:00", "09:00", "24:00"},
        {"drop-off", day1->isXiacheButton, "18:00", "21:30", "09:00", "21:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(c.button);
        EXPECT_EQ(itinerary->skView(), day1);
        EXPECT_EQ(picker->obtainTimeString(), QString::fromUtf8(c.preset));
        const QString picked = QString::fromUtf8(c.picked);
        pickOnWheel(picked);
        // Characters 0-1 are the hour and those from 3 on the minute; position 2 is the colon.
        // Both kinds of pick overwrite the search time, so the later one wins.
        EXPECT_EQ(param->hour(), picked.left(2));
        EXPECT_EQ(param->minute(), picked.mid(3));
        EXPECT_EQ(day1->isShangcheTimeLabel->text(), QString::fromUtf8(c.start));
        EXPECT_EQ(day1->isXiacheTimeLabel->text(), QString::fromUtf8(c.end));
        // These two flags are down again after the pick, so neither choice is still pending when
        // the sheet is used the next time.
        EXPECT_FALSE(itinerary->selShangche());
        EXPECT_FALSE(itinerary->selXiache());
        // The other day keeps its times.
        EXPECT_EQ(rows[1]->isShangcheTimeLabel->text(), QStringLiteral("20:00"));
    }
    tap(day1->isXiuGaiButton);
    EXPECT_EQ(day1->isDateTimeLabel->text(), QStringLiteral("用车时间:09:00-21:30"));
    EXPECT_EQ(itinerary->saveArray().first(), QStringLiteral(",[09:00,21:30,,0]"));
    // A form opened later from the same search ends its days after the picked time.
    itinerary->addStrokeView(3);
    // The start is still the header's 20:00, but the end builds on the 21:30 picked last: 21:30
    // plus 8 / 2 hours is 25:30, which wraps to 01:30.
    EXPECT_EQ(itinerary->skView()->isDateTimeLabel->text(), QStringLiteral("用车时间:20:00-01:30"));
}

TEST_F(DaijiaItineraryTest, TravelPlansFileTheirTextsByDayAndDropAnErasedOne)
{
    layout.addCaptionView(QStringLiteral("行程计划"));
    QList<TravelPlan*> plans;
    // Days count from 1 for the caption while the text views are tagged from 0; the tag gives the
    // keys "txt0" and "txt1" below.
    for (int day = 1; day <= 2; ++day) {
        itinerary->generateTravelPlan(day);
        plans.append(itinerary->tPlan());
    }
    ASSERT_NE(plans[0], plans[1]);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plans[i]->dayLabel->text(), QStringLiteral("第%1天").arg(i + 1));
        EXPECT_EQ(ViewExt::tag(plans[i]->plan), i);
        EXPECT_EQ(ViewExt::x(plans[i]), 10);
        EXPECT_TRUE(plans[i]->keyboardHelper()->fields().contains(plans[i]->plan.data()));
    }
    EXPECT_EQ(y(plans[1]), ViewExt::maxY(plans[0]) + 10);

    // Setting a text does not file it. The end of editing does, so the callback is called by hand
    // after each change.
    const auto type = [](TravelPlan* plan, const QString& text) {
        plan->plan->setText(text);
        plan->textViewDidEndEditing(plan->plan);
    };
    type(plans[0], QStringLiteral("外滩,豫园"));
    type(plans[1], QStringLiteral("浦东机场"));
    // Plan texts keep their plain comma, unlike the notes in the day entries: each is filed under
    // a key of its own.
    EXPECT_EQ(itinerary->planDic(), QVariantMap({{"txt0", "外滩,豫园"}, {"txt1", "浦东机场"}}));
    // Ending the edit with an empty text removes the key instead of storing an empty value, so a
    // cleared day is not sent along.
    type(plans[1], QString());
    EXPECT_EQ(itinerary->planDic(), QVariantMap({{"txt0", "外滩,豫园"}}));
}

TEST_F(DaijiaItineraryTest, AnAirportOrderHasAnAddressAndAFlightNumberBox)
{
    layout.addCaptionView(QStringLiteral("下车地址"));
    // The address box is kept in tPlan() and the flight box below in tPlanFilNub(), so making the
    // second does not displace the first.
    itinerary->generateZhiTravelPlan();
    TravelPlan* address = itinerary->tPlan();
    ASSERT_NE(address, nullptr);
    layout.addCaptionView(QStringLiteral("航班号"));
    itinerary->generateZhiTravelFiliNub();
    TravelPlan* flight = itinerary->tPlanFilNub();
    ASSERT_NE(flight, nullptr);

    EXPECT_TRUE(ViewExt::isHidden(address->dayLabel));
    EXPECT_EQ(ViewExt::frame(address->plan), QRectF(0, 0, 300, 81));
    EXPECT_EQ(ViewExt::frame(address->planImage), QRectF(0, 0, 300, 81));
    EXPECT_EQ(ViewExt::x(address), 10);
    EXPECT_TRUE(ViewExt::isHidden(flight->dayLabel));
    EXPECT_EQ(ViewExt::frame(flight->plan), QRectF(0, 0, 300, 30));
    EXPECT_EQ(ViewExt::frame(flight->planImage), QRectF(0, 0, 300, 30));
    EXPECT_EQ(ViewExt::width(flight), 300);
    EXPECT_EQ(height(flight), 30);
    EXPECT_EQ(ViewExt::x(flight), 10);
    // The content ends exactly at the last box, without a trailing gap.
    EXPECT_EQ(contentHeight(), ViewExt::maxY(flight));
    // Their texts are read when booking, not filed.
    address->plan->setText(QStringLiteral("人民广场1号"));
    // The same end of editing that files a day's text must leave planDic() empty for the address
    // box.
    address->textViewDidEndEditing(address->plan);
    EXPECT_TRUE(itinerary->planDic().isEmpty());
    EXPECT_EQ(address->obtainPlan(), QStringLiteral("人民广场1号"));
    for (TravelPlan* plan : {address, flight}) {
        ASSERT_NE(plan->keyboardHelper(), nullptr);
        EXPECT_TRUE(plan->keyboardHelper()->fields().contains(plan->plan.data()));
    }
}

TEST_F(DaijiaItineraryTest, TheSearchDateAndTimeCanBePickedAgain)
{
    auto chosen = std::make_shared<HolidayDate>(QStringLiteral("2030-05-06"), QString());
    param->setSelectedDate(chosen);
    itinerary->selectDate();
    auto* calendar = top<CalendarViewController>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->calendarType(), CalendarViewController::CalendarTypePickup);
    EXPECT_EQ(calendar->maxInterval(), 8640000);
    EXPECT_EQ(calendar->selectedDate().date(), QDate(2030, 5, 6));
    // The cast to the delegate base makes both sides the same type; the address of a base
    // subobject can differ from that of the whole object.
    EXPECT_EQ(calendar->delegate(), static_cast<MVTDateSelectorDelegate*>(itinerary.get()));
    // Calls the delegate as the calendar would on a choice. The new date must replace the one in
    // the parameters.
    itinerary->didSelectedHolidayDate(HolidayDate(QStringLiteral("2030-05-09"), QString()), 0);
    ASSERT_NE(param->selectedDate(), nullptr);
    EXPECT_EQ(param->selectedDate()->dateString(), QStringLiteral("2030-05-09"));

    header->setPCarTime(QStringLiteral("07:45"));
    itinerary->selectTime();
    EXPECT_TRUE(picker->isShowing());
    // The wheel opens on the header's 07:45 although the parameters still say 20:00; the picked
    // time then goes to the parameters.
    EXPECT_EQ(picker->obtainTimeString(), QStringLiteral("07:45"));
    pickOnWheel(QStringLiteral("08:15"));
    EXPECT_EQ(param->hour(), QStringLiteral("08"));
    EXPECT_EQ(param->minute(), QStringLiteral("15"));
}

TEST_F(DaijiaItineraryTest, Pictures)
{
    // Header and parameters are moved to 09:00 together. With 8 / 3 = 2 whole hours a day, the
    // pictures show days from 09:00 to 11:00.
    header->setPCarTime(QStringLiteral("09:00"));
    param->setHour(QStringLiteral("09"));
    // The two prices differ so that the change callback fires; the wait further down uses that as
    // its signal.
    answer(kValidate, LoopbackResponse::json(R"({"success":true,"result":{"op":"1280","np":"1480"}})"));
    buildDays(3);
    StrokeView* day1 = rows[0];
    tap(day1->isXiuGaiButton);
    day1->isBeiZhuField->setText(QStringLiteral("接机,送公司"));
    tap(day1->isYesButton);
    TestSupport::savePicture(screen->view(), QStringLiteral("chauffeur_itinerary_day_open"));
    tap(day1->isXiuGaiButton);
    // Waiting for the answer first keeps the second picture from being taken while the recheck is
    // still running.
    ASSERT_TRUE(TestSupport::waitUntil([this] { return !changes.isEmpty(); }));
    TestSupport::savePicture(screen->view(), QStringLiteral("chauffeur_itinerary_days_saved"));
}
