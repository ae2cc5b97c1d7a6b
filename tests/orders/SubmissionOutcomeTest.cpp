/*
 * Follows an order submission whose answer may get lost. SubmissionOutcome runs a send callback,
 * is then given the answer, and where that leaves things open it looks for the order on the
 * loopback server, ending in either a hand-off of the order number or an alert that the outcome is
 * unknown. A test therefore goes through send, answer, a wait until checking is over, and only
 * then reads the alert or the form. Kept intents live in PendingSubmissions, a file shared by all
 * forms, so the loops clear it between cases. The last test checks the comparison and storage
 * rules of SubmissionIntent without a server.
 */
#include "orders/SubmissionOutcome.h"

#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "models/SubmissionSamples.h"
#include "models/TestOrderSubmitter.h"
#include "orders/MyOrdersController.h"
#include "orders/models/PendingSubmissions.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{
const QString kOutcomeListPath = QStringLiteral("/orders/v121128/OrderList.php");
const QString kOutcomeOverseasPath = QStringLiteral("/mobile/order_list.php");
const QString kOutcomeDetailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");

// Takes the row by value, so the caller's row stays as it was and one base row can serve many
// cases. It writes text only; a numeric field has to be inserted directly.
QJsonObject changed(QJsonObject row, const char* key, const QString& value)
{
    row.insert(QString::fromLatin1(key), value);
    return row;
}

// An order's own details as the service gives them: its car with the gearbox the list leaves out.
LoopbackResponse detailsOf(const QString& gearbox)
{
    QJsonObject car{{"bn", "大众"}, {"cn", "速腾"}, {"dc", "1.6"}};
    // An empty gearbox leaves the key out altogether, which stands for details that do not name
    // one.
    if (!gearbox.isEmpty())
        car.insert("cg", gearbox);
    // The number is the "3" of the row that the list gives in the same test, so details and row
    // speak of one order.
    const QJsonObject data{{"sn", "3"}, {"ci", car}, {"c", QJsonObject{{"pn", "Velmora租车"}}},
        {"li",
            QJsonObject{{"pd", "2026-12-20"}, {"pt", "10:00"}, {"dd", "2026-12-22"}, {"dt", "10:00"},
                {"pi", QJsonObject{{"n", "浦东机场店"}}}, {"di", QJsonObject{{"n", "虹桥站店"}}}}}};
    return LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson());
}

// A form stand-in: the screen the outcome belongs to, counting what it sends.
class OutcomeForm : public UIViewController
{
public:
    int sent = 0;
    // A list rather than one string, so a test that compares all of it also notices a second
    // hand-off.
    QStringList found;
};

class SubmissionOutcomeTest : public ScreenServerTest
{
protected:
    SubmissionOutcomeTest()
        : ScreenServerTest({"host.orders", "host.overseasSecure"}, {}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ScreenServerTest::SetUp();
        openForm();
    }
    void TearDown() override
    {
        // The sign-in is kept outside the fixture and would otherwise carry over into the next
        // test.
        SignInRecord::clear();
        ScreenServerTest::TearDown();
    }
    // A form of its own, as another screen that books the same would have.
    void openForm()
    {
        // Replaces both form and outcome. A test that calls closeScreens has to come through here
        // before it uses either pointer again.
        form = new OutcomeForm;
        navigation->pushViewController(form, false);
        outcome = new SubmissionOutcome(form, form);
        // Captures the fixture, not the form, so it writes to whichever form is current when the
        // hand-off happens.
        outcome->setHandOff([this](const QString& sn) { form->found << sn; });
    }
    void submit(const SubmissionIntent& intent = SubmissionSamples::bookedIntent())
    {
        // The callback stands for the request leaving, and its true says that it did. The outcome
        // may run it at once, later on the user's word, or not at all, so form->sent counts real
        // sends rather than calls to submit.
        outcome->send(intent, [this] {
            ++form->sent;
            return true;
        });
    }
    // The submission's answer was lost.
    void loseAnswer()
    {
        TestOrderSubmitter model;
        // What makes the answer lost is lose() before the failure. Failed on its own means that
        // the request never went out, which is settled without a look-up.
        model.lose();
        model.answerWith(MVTResult::Failed);
        outcome->answer(&model);
    }
    // A submission whose answer and look-up were both lost, told unknown ("好").
    void leaveUnknown()
    {
        // The list is dropped as well, so the look-up cannot settle anything. The ASSERTs below
        // only leave this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        answer(kOutcomeListPath, LoopbackResponse::dropped());
        submit();
        loseAnswer();
        ASSERT_TRUE(settled());
        ASSERT_NE(alert(), nullptr);
        alert()->tapButtonAtIndex(1);
    }
    bool settled() const
    {
        // Returns true at once when no look-up is running, so it can also follow an answer that
        // needed none. It tells that checking is over, not how it ended.
        return TestSupport::waitUntil([this] { return !outcome->isChecking(); }, 10000);
    }
    static bool overlayShown(UIViewController* screen)
    {
        IndicatorView* overlay = ViewControllerExt::existingIndicatorView(screen);
        // A screen without an overlay and one whose overlay is hidden both count as not shown.
        return overlay && !overlay->isHidden();
    }

    OutcomeForm* form = nullptr;
    SubmissionOutcome* outcome = nullptr;
};
} // namespace

// Only an order the look-up can tell is this submission's is taken: one the app knew before it
// was sent, one placed long before, another car, store, time or telephone, a cancelled one, or
// two that could both be it leave the outcome unknown.
TEST_F(SubmissionOutcomeTest, TheLookUpTakesOnlyAnOrderItCanTellIsThisSubmissions)
{
    // A null telephone keeps the contact of the sample booking, while an empty one means that the
    // guest gave none. The two differ here: {} makes a null QString, "" an empty one that is not
    // null.
    struct Case {
        const char* name;
        QJsonArray rows;
        bool signedIn;
        QString telephone;
        QString found;
        QString knownBefore = QString();
    };
    const QString now = SubmissionSamples::beijingNow();
    const QJsonObject row = SubmissionSamples::bookedRow("3", "待确认", now);
    // Cases start from a row that fits the booking and mostly change one thing about it. In the
    // first, order 1 was placed an hour ago and order 2 is cancelled, which leaves only order 3.
    // In the last the row would fit, but there is neither a sign-in nor a telephone to ask with.
    const Case cases[] = {
        {"signed in, among others",
            {SubmissionSamples::bookedRow("1", "待支付", SubmissionSamples::beijingNow(-3600)),
                SubmissionSamples::bookedRow("2", "已取消", now), row},
            true, {}, "3"},
        {"a guest, by the booking telephone", {changed(row, "sn", "4")}, false, "13800138000", "4"},
        {"the order handed off before this one was sent", {changed(row, "sn", "5")}, true, {}, "", "5"},
        {"two that could be it", {changed(row, "sn", "6"), changed(row, "sn", "7")}, true, {}, ""},
        {"another car", {changed(row, "cn", "别克 GL8")}, true, {}, ""},
        {"another time", {changed(row, "rt", "2026-12-20 11:00")}, true, {}, ""},
        {"another return", {changed(row, "ret", "2026-12-23 10:00")}, true, {}, ""},
        {"another store", {changed(row, "pr", "静安寺店")}, true, {}, ""},
        {"another telephone", {changed(row, "mp", "13900139000")}, true, {}, ""},
        {"the same booking made an hour ago",
            {SubmissionSamples::bookedRow("8", "待确认", SubmissionSamples::beijingNow(-3600))}, true, {}, ""},
        {"only a cancelled one", {SubmissionSamples::bookedRow("9", "已取消", now)}, true, {}, ""},
        {"a guest without a telephone asks nobody", {row}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sign-in and record both outlast a case. An intent kept from the previous one would make
        // the next submit look up first instead of sending.
        SignInRecord::clear();
        QFile::remove(AppPaths::documentsFile(PendingSubmissions::fileName()));
        if (c.signedIn)
            SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
        // Noted after the old record is removed and before submit, so that the order counts as
        // known when this submission leaves.
        if (!c.knownBefore.isEmpty())
            PendingSubmissions::noteOrder(c.knownBefore);
        answer(kOutcomeListPath, SubmissionSamples::listOf(c.rows));
        // The request checks below use a count and the last request, so they must see this case's
        // traffic only.
        server.clearRequests();
        SubmissionIntent intent = SubmissionSamples::bookedIntent();
        // isNull and not isEmpty, or the guest without a telephone would get the sample's number
        // back.
        intent.contact = c.telephone.isNull() ? intent.contact : c.telephone;
        submit(intent);
        loseAnswer();
        ASSERT_TRUE(settled());
        // value(0) gives an empty string when nothing was handed off, which equals the "" of the
        // cases that find nothing.
        EXPECT_EQ(form->found.value(0), c.found);
        // Who asks decides the request: a guest without a telephone sends none, a guest with one
        // is looked up by it, and a signed-in user's list is asked for without a query.
        if (!c.signedIn && c.telephone.isEmpty())
            EXPECT_EQ(server.requestCount(kOutcomeListPath), 0);
        else if (!c.signedIn)
            EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("query")), c.telephone);
        else
            EXPECT_FALSE(server.lastRequest().hasQueryKey(QStringLiteral("query")));
        // Not found: the unknown outcome is told and kept; found: handed off and known.
        if (c.found.isEmpty()) {
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(alert()->title(), SubmissionOutcome::kUnknownTitle);
            alert()->tapButtonAtIndex(1);
        } else {
            EXPECT_TRUE(PendingSubmissions::knownOrders().contains(c.found));
        }
        EXPECT_EQ(outcome->isUnknownPending(), c.found.isEmpty());
        closeScreens();
        openForm();
    }
}

TEST_F(SubmissionOutcomeTest, AnUnknownOutcomeKeepsTheOverlayThenAsksBeforeTheNextSend)
{
    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    LoopbackResponse slow = LoopbackResponse::text("<html>502</html>", 502);
    // The delay holds the look-up open long enough to check the overlay and the blocked send; the
    // 502 then makes it fail.
    slow.delayMs = 300;
    answer(kOutcomeListPath, slow);
    submit();
    EXPECT_EQ(form->sent, 1);
    // The first send has no answer yet, so this one must be ignored, not queued: the count stays
    // at 1 later as well.
    submit();
    EXPECT_EQ(form->sent, 1) << "no send while one runs";
    loseAnswer();
    EXPECT_TRUE(outcome->isChecking());
    EXPECT_TRUE(overlayShown(form));
    EXPECT_EQ(ViewControllerExt::indicatorView(form)->text(), SubmissionOutcome::kCheckingText);
    submit();
    EXPECT_EQ(form->sent, 1) << "no send while the order is looked up";
    ASSERT_TRUE(settled());
    EXPECT_FALSE(overlayShown(form));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), SubmissionOutcome::kUnknownMessage);
    TestSupport::savePicture(&window, QStringLiteral("submission_outcome_unknown_alert"));
    alert()->tapButtonAtIndex(1);

    // The next send looks the order up again before it asks.
    const int looked = server.requestCount(kOutcomeListPath);
    submit();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requestCount(kOutcomeListPath), looked + 1);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), SubmissionOutcome::kSendAgainQuestion);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), SubmissionOutcome::kSendAgain);
    TestSupport::savePicture(&window, QStringLiteral("submission_outcome_send_again_question"));
    alert()->tapButtonAtIndex(0);
    EXPECT_EQ(form->sent, 1) << "取消 sends nothing";
    EXPECT_TRUE(outcome->isUnknownPending());

    // Another intent is not this one: sent at once.
    SubmissionIntent other = SubmissionSamples::bookedIntent();
    // A rent time one day later makes it a different booking, so neither look-up nor question
    // stands in its way and the count goes from 1 to 2.
    other.rentTime = QStringLiteral("2026-12-21 10:00");
    submit(other);
    EXPECT_EQ(form->sent, 2);
    TestOrderSubmitter refusing;
    // A refusal is a definite answer: its own words are shown and no look-up follows.
    refusing.answerWith(MVTResult::Refused, QString(), QStringLiteral("库存不足"));
    outcome->answer(&refusing);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), QStringLiteral("库存不足"));
    alert()->tapButtonAtIndex(0);

    // The refusal settled only the other booking. This one is still kept, so it is looked up and
    // asked about again, and button 1 sends it as the third.
    submit();
    ASSERT_TRUE(settled());
    ASSERT_NE(alert(), nullptr);
    alert()->tapButtonAtIndex(1);
    EXPECT_EQ(form->sent, 3);
    TestOrderSubmitter booking;
    // A success with a number settles the kept booking, so the next submit goes straight out as
    // the fourth.
    booking.answerWith(MVTResult::Success, QStringLiteral("88"));
    outcome->answer(&booking);
    EXPECT_FALSE(outcome->isUnknownPending()) << "sent again on the user's word, and answered";
    EXPECT_EQ(form->found, QStringList{QStringLiteral("88")});
    submit();
    EXPECT_EQ(form->sent, 4) << "a send that was answered asks nothing more";
}

// The unknown submission is the app's, not the form's: another form, or the app after a
// restart (the record is read from its file), looks it up again and finds it, sending nothing.
TEST_F(SubmissionOutcomeTest, AnotherFormFindsTheKeptSubmissionBeforeSendingIt)
{
    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    ASSERT_NO_FATAL_FAILURE(leaveUnknown());
    const QFileInfo file(AppPaths::documentsFile(PendingSubmissions::fileName()));
    ASSERT_TRUE(file.exists());
    // The record carries the contact's telephone, so group and others must not be able to read it.
    // Only those two bits are masked in; other permissions are not looked at.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    ASSERT_EQ(PendingSubmissions::unknown().size(), 1);
    EXPECT_TRUE(PendingSubmissions::unknown().first().sameIntent(SubmissionSamples::bookedIntent()));

    // The new form and outcome share nothing with the old pair but the kept record, so whatever
    // they know of the booking comes from there.
    closeScreens();
    openForm();
    // Takes the place of the dropped reply. The row is stamped with the present time, as an order
    // placed an hour before would not be taken for this booking.
    answer(kOutcomeListPath,
        SubmissionSamples::listOf({SubmissionSamples::bookedRow("21", "待确认", SubmissionSamples::beijingNow())}));
    submit();
    ASSERT_TRUE(settled());
    EXPECT_EQ(form->sent, 0);
    EXPECT_EQ(form->found, QStringList{QStringLiteral("21")});
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(PendingSubmissions::unknown().isEmpty()) << "settled once found";
    // With the record settled the same booking counts as a new one and is sent without a look-up.
    submit();
    EXPECT_EQ(form->sent, 1);
}

// A form that goes while its submission is out leaves an order that may exist.
TEST_F(SubmissionOutcomeTest, AFormThatGoesWithItsSubmissionOutKeepsIt)
{
    submit();
    // No answer was given, so nobody can say whether the order exists; abandoning must keep the
    // intent, not clear it.
    outcome->abandon();
    EXPECT_TRUE(outcome->isUnknownPending());
    // Clears the record by hand, or the next submit would look the booking up instead of sending
    // it.
    PendingSubmissions::settle(SubmissionSamples::bookedIntent());
    submit();
    EXPECT_TRUE(outcome->isUnknownPending()) << "kept while it is out";
    // The second way for a form to go: its screen is closed with the send still open and no call
    // to abandon.
    closeScreens();
    EXPECT_EQ(PendingSubmissions::unknown().size(), 1) << "deleted while sending";
}

TEST_F(SubmissionOutcomeTest, ShowOrdersOpensMyOrders)
{
    // A dropped list keeps the outcome unknown, which brings up the alert whose first button leads
    // to the orders.
    answer(kOutcomeListPath, LoopbackResponse::dropped());
    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    submit();
    loseAnswer();
    ASSERT_TRUE(settled());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), SubmissionOutcome::kShowOrders);
    alert()->tapButtonAtIndex(0);
    EXPECT_NE(top<MyOrdersController>(), nullptr);
}

TEST_F(SubmissionOutcomeTest, TheOverseasLookUpReadsTheDevicesList)
{
    const QJsonObject row{{"sn", "W2"}, {"st", 0}, {"cn", "Toyota Corolla"}, {"rt", "2026-12-20 10:00"},
        {"ret", "2026-12-22 10:00"}, {"at", SubmissionSamples::beijingNow()}};
    // The state is a number in these rows, with 4 for the cancelled order, where the other list
    // uses words such as 已取消. changed() writes only text, hence the separate insert.
    QJsonObject cancelled = changed(row, "sn", "W1");
    cancelled.insert("st", 4);
    answer(kOutcomeOverseasPath, SubmissionSamples::listOf({cancelled, row}));
    // Built from nothing, without contact or stores, and with no sign-in: car, times and the
    // device's own number in the request have to be enough. The road sends the look-up to the
    // overseas list.
    SubmissionIntent intent;
    intent.road = QStringLiteral("overseas");
    intent.car = QStringLiteral("Toyota Corolla");
    intent.rentTime = QStringLiteral("2026-12-20 10:00");
    intent.returnTime = QStringLiteral("2026-12-22 10:00");
    submit(intent);
    loseAnswer();
    ASSERT_TRUE(settled());
    EXPECT_EQ(form->found, QStringList{QStringLiteral("W2")}) << "a cancelled order is never this booking";
    EXPECT_FALSE(server.lastRequest().queryValue(QStringLiteral("mobile_imei")).isEmpty());
}

// The intent is on disk before its request leaves, so a process killed in flight leaves it kept;
// it is cleared once the answer is read (booked, refused, a changed price, never sent) and stays
// kept while the outcome is unknown, a success without its order number included, which is
// looked up and never offered "重试".
TEST_F(SubmissionOutcomeTest, TheIntentIsKeptBeforeItLeavesAndClearedOnceTheAnswerIsRead)
{
    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    // An empty list, so a look-up that does take place finds nothing and the intent stays kept.
    answer(kOutcomeListPath, SubmissionSamples::listOf({}));
    enum class Then { Booked, Refused, PriceChanged, NotSent, Lost, BookedWithoutNumber, NotLoaded };
    // kept is what the record should hold after the answer. A null alertTitle means that no title
    // is checked, not that no alert may appear: a refusal, for one, shows its words.
    const struct {
        const char* name;
        Then then;
        bool kept;
        QString alertTitle;
    } cases[] = {
        {"booked", Then::Booked, false, {}},
        {"refused in words", Then::Refused, false, {}},
        {"answered with a changed price", Then::PriceChanged, false, {}},
        {"never sent", Then::NotSent, false, FailureAlert::kNetworkTitle},
        {"answer lost", Then::Lost, true, SubmissionOutcome::kUnknownTitle},
        {"booked without its number", Then::BookedWithoutNumber, true, SubmissionOutcome::kUnknownTitle},
        {"its model gone before it left", Then::NotLoaded, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool keptWhenSent = false;
        // The record is read inside the callback, at the moment of sending; a check after send()
        // could not tell whether the intent was written before or after. A false return says that
        // nothing left, and the intent is dropped again without any answer.
        outcome->send(SubmissionSamples::bookedIntent(), [&] {
            keptWhenSent = PendingSubmissions::unknownLike(SubmissionSamples::bookedIntent()).has_value();
            ++form->sent;
            return c.then != Then::NotLoaded;
        });
        EXPECT_TRUE(keptWhenSent) << "written down before it left";
        TestOrderSubmitter model;
        // NotSent and Lost both end in Failed and differ only by lose(), yet one clears the intent
        // and the other keeps it. A changed price comes through answered(), without a model.
        // Success without a number cannot be handed off and is treated like a lost answer.
        switch (c.then) {
        case Then::Booked:
            model.answerWith(MVTResult::Success, QStringLiteral("91"));
            outcome->answer(&model);
            break;
        case Then::Refused:
            model.answerWith(MVTResult::Refused, QString(), QStringLiteral("库存不足"));
            outcome->answer(&model);
            break;
        case Then::PriceChanged:
            outcome->answered();
            break;
        case Then::NotSent:
            model.answerWith(MVTResult::Failed);
            outcome->answer(&model);
            break;
        case Then::Lost:
            model.lose();
            model.answerWith(MVTResult::Failed);
            outcome->answer(&model);
            break;
        case Then::BookedWithoutNumber:
            model.answerWith(MVTResult::Success);
            outcome->answer(&model);
            break;
        case Then::NotLoaded:
            break;
        }
        ASSERT_TRUE(settled());
        EXPECT_EQ(PendingSubmissions::unknownLike(SubmissionSamples::bookedIntent()).has_value(), c.kept);
        if (!c.alertTitle.isNull()) {
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(alert()->title(), c.alertTitle);
            // Button 1 must not offer to retry while the order may already exist, since that could
            // book it twice.
            if (c.kept) {
                EXPECT_NE(alert()->buttonTitleAtIndex(1), FailureAlert::kRetry);
            }
        }
        closeScreens();
        // Lost and BookedWithoutNumber leave the intent kept. Without this the next send would
        // start with a look-up and its callback would not have run when keptWhenSent is read.
        PendingSubmissions::settle(SubmissionSamples::bookedIntent());
        openForm();
    }
}

// Two kept bookings the list cannot tell apart (one model, two gearboxes): the order's own
// details decide, and an order that fits the other booking, or that nothing tells, is never
// taken for this one.
TEST_F(SubmissionOutcomeTest, TheDetailsTellApartWhatTheListCannot)
{
    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    // Another gearbox makes this a different intent from the sample booking, so it is sent at once
    // although that one is kept too.
    SubmissionIntent manual = SubmissionSamples::bookedIntent();
    manual.car = QStringLiteral("大众速腾 1.6L 手动");
    manual.gearbox = QStringLiteral("MT");
    const struct {
        const char* name;
        LoopbackResponse details;
        QString found;
    } cases[] = {
        {"the details name the other gearbox", detailsOf(QStringLiteral("AT")), ""},
        {"the details name this gearbox", detailsOf(QStringLiteral("MT")), "3"},
        {"the details name none", detailsOf(QString()), ""},
        {"the details fail", LoopbackResponse::text("<html>502</html>", 502), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SubmissionIntent automatic = SubmissionSamples::bookedIntent();
        // send() is bypassed for this booking, so the time it left is set by hand.
        automatic.sentAt = QDateTime::currentDateTimeUtc();
        PendingSubmissions::keepUnknown(automatic);
        // One row that names no gearbox and so fits both kept bookings.
        answer(kOutcomeListPath,
            SubmissionSamples::listOf({SubmissionSamples::bookedRow("3", "待确认", SubmissionSamples::beijingNow())}));
        answer(kOutcomeDetailsPath, c.details);
        server.clearRequests();
        submit(manual);
        loseAnswer();
        ASSERT_TRUE(settled());
        EXPECT_EQ(form->found.value(0), c.found);
        // One request for details in every case, the failing one included, so a failure is not
        // tried again. Being the last request, it also shows that the list was asked first.
        EXPECT_EQ(server.requestCount(kOutcomeDetailsPath), 1);
        EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("sn")), QStringLiteral("3"));
        if (c.found.isEmpty()) {
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(alert()->title(), SubmissionOutcome::kUnknownTitle);
            alert()->tapButtonAtIndex(1);
        }
        closeScreens();
        // Removes the whole file, because two bookings may be kept and settling one would leave
        // the other to the next case.
        QFile::remove(AppPaths::documentsFile(PendingSubmissions::fileName()));
        openForm();
    }
}

// Who is contacted is not what is booked: after an unknown outcome a new telephone is the same
// booking, looked up under the telephone it was booked with and asked about before it is sent.
TEST_F(SubmissionOutcomeTest, AnEditedContactIsTheSameBookingLookedUpByItsOwnTelephone)
{
    // Nobody is signed in here, so the look-up has to go by telephone, which is what this test is
    // about.
    ASSERT_NO_FATAL_FAILURE(leaveUnknown());
    server.clearRequests();
    answer(kOutcomeListPath, SubmissionSamples::listOf({}));
    SubmissionIntent edited = SubmissionSamples::bookedIntent();
    edited.contact = QStringLiteral("13700137000");
    EXPECT_TRUE(edited.sameIntent(SubmissionSamples::bookedIntent()));
    submit(edited);
    ASSERT_TRUE(settled());
    // Still the one send made in leaveUnknown: the edited booking is held back until the user
    // answers the question.
    EXPECT_EQ(form->sent, 1);
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("query")), QStringLiteral("13800138000"));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), SubmissionOutcome::kSendAgainQuestion);
    alert()->tapButtonAtIndex(1);
    EXPECT_EQ(form->sent, 2);
    // Sending again replaces the kept record instead of adding a second: one entry, now with the
    // new telephone, by which a later look-up would have to ask.
    ASSERT_EQ(PendingSubmissions::unknown().size(), 1);
    EXPECT_EQ(PendingSubmissions::unknown().first().contact, QStringLiteral("13700137000"));
}

// An intent is compared as its record keeps it: a text the plist cannot carry whole (a control
// character, a NUL and what follows) is still the same intent once kept, and settles.
TEST_F(SubmissionOutcomeTest, AnIntentIsFoundAgainAsTheRecordKeepsIt)
{
    // Three troublesome spots: a control character, a NUL with text after it, and U+FFFE, which
    // XML does not allow.
    SubmissionIntent odd = SubmissionSamples::bookedIntent();
    odd.car = QStringLiteral("大众\x01速腾") + QChar(0) + QStringLiteral("尾");
    odd.rentPlace = QStringLiteral("浦东") + QChar(0xFFFE) + QStringLiteral("机场店");
    ASSERT_TRUE(PendingSubmissions::keepUnknown(odd));
    ASSERT_EQ(PendingSubmissions::unknown().size(), 1);
    EXPECT_TRUE(PendingSubmissions::unknownLike(odd).has_value());
    EXPECT_TRUE(PendingSubmissions::unknown().first().sameIntent(odd));
    // Settled with the copy that was read back but searched for with the text as typed, so both
    // forms must count as the same intent.
    PendingSubmissions::settle(PendingSubmissions::unknown().first());
    EXPECT_FALSE(PendingSubmissions::unknownLike(odd).has_value());
}

TEST(SubmissionIntentTest, ListedTimesAndNamesReadInTheirForms)
{
    // Seconds, separators and a weekday do not matter, but a minute's difference does. Text that
    // holds no time matches nothing, not even itself, so two unreadable values never pass for the
    // same time.
    const struct {
        QString listed;
        QString booked;
        bool same;
    } cases[] = {
        {"2026-12-20 10:00", "2026-12-20 10:00:00", true},
        {"2026/12/20 10:00", "2026-12-20 10:00", true},
        {"2026年12月20日 周日 10:00", "2026-12-20 10:00", true},
        {"2026-12-20 10:01", "2026-12-20 10:00", false},
        {"2026-12-21 10:00", "2026-12-20 10:00", false},
        {"", "2026-12-20 10:00", false},
        {"不是时间", "不是时间", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubmissionIntent::sameMinute(c.listed, c.booked), c.same) << c.listed.toStdString();
    // Spaces are ignored and the listed name may say more than the booked one, here the 1.6L. An
    // empty name matches nothing, although any text contains the empty string.
    EXPECT_TRUE(SubmissionIntent::sameName(QStringLiteral("大众 速腾 1.6L"), QStringLiteral("大众速腾")));
    EXPECT_FALSE(SubmissionIntent::sameName(QString(), QStringLiteral("大众速腾")));
    EXPECT_FALSE(SubmissionIntent::sameName(QStringLiteral("别克GL8"), QStringLiteral("大众速腾")));
    // What is kept on disk reads back as the same intent, with what it knew and when it left.
    SubmissionIntent intent = SubmissionSamples::bookedIntent();
    intent.knownOrders = QStringList{QStringLiteral("1"), QStringLiteral("2")};
    // Set five seconds back so that a reader filling in the present time would be noticed.
    intent.sentAt = QDateTime::currentDateTimeUtc().addSecs(-5);
    const SubmissionIntent read = SubmissionIntent::fromMap(intent.toMap());
    EXPECT_TRUE(read.sameIntent(intent));
    EXPECT_EQ(read.knownOrders, intent.knownOrders);
    // Compared in whole seconds, so the stored form need not carry milliseconds.
    EXPECT_EQ(read.sentAt.toSecsSinceEpoch(), intent.sentAt.toSecsSinceEpoch());
    // A number where the road's text belongs, and nothing else in the map, must read as an empty
    // intent rather than as a booking.
    EXPECT_TRUE(SubmissionIntent::fromMap({{"road", 7}}).isEmpty());
}
