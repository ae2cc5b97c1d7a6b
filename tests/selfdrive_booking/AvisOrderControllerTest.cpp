/*
 * Drives an order form against a loopback server. Showing the form sends a price check, a
 * successful answer leads to a request for the extra services, and each service listed becomes a
 * row whose choice can raise the price. The tests compare the query pairs sent, the rows and the
 * current price, and some go on to save the order. Replies have to be routed before the step that
 * asks for them, since a request may go out as soon as the form is shown, a store is changed or a
 * check is started.
 */
#include "selfdrive_booking/AvisOrderController.h"

#include "ChannelFormTest.h"

#include "core/model/RequestAssist.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIScrollView.h"
#include "selfdrive_booking/models/AvisCheckPrice.h"
#include "selfdrive_booking/models/AvisVASList.h"

namespace
{
const QString kAvisOrderControllerCheck = QStringLiteral("/Interface/Avis/CheckPrice.php");
const QString kList = QStringLiteral("/Interface/Avis/GetVasList.php");
const QString kAvisOrderControllerSave = QStringLiteral("/Interface/Avis/SaveOrder.php");
const LoopbackResponse kChecked = LoopbackResponse::json(R"({"success":true,"data":{"m":520,"p":520}})");
// An included insurance, a per-day check, a choice of options and a text service.
const LoopbackResponse kFour = LoopbackResponse::json(R"({"success":true,"data":[
    {"i":"1","n":"基本保险","intr":"车损险已含","p":50,"pd":1,"ir":1,"t":"check"},
    {"i":"2","n":"GPS导航","intr":"车载导航","p":20,"pd":1,"ir":0,"t":"check"},
    {"i":"3","n":"儿童座椅","intr":"","p":30,"pd":0,"ir":0,"t":"select"},
    {"i":"4","n":"接机服务","intr":"请填写航班号","p":80,"pd":0,"ir":0,"t":"text"}]})");

class AvisOrderControllerTest : public ChannelFormTest
{
protected:
    // Adds a second return store to the record, so that a test can switch to it, and puts the form
    // on the navigation stack without animation. Routes for the check and the list should be set
    // before the call, as showing the form sets off both.
    AvisOrderController* shown()
    {
        auto record = details(16, true);
        record->quotationInfo()->addReturnShop(
            QuoteFixtures::shop(QStringLiteral("202"), QStringLiteral("浦东机场店")));
        auto* form = new AvisOrderController(record);
        navigation->pushViewController(form, false);
        return form;
    }
    // Opens the form on a check and the four services.
    AvisOrderController* opened()
    {
        server.route(kAvisOrderControllerCheck, kChecked);
        server.route(kList, kFour);
        AvisOrderController* form = shown();
        // Waits until the list has been asked for, not until it has been read. Callers still have
        // to wait for the four rows before they touch one.
        EXPECT_TRUE(waitForRequests(kList, 1));
        return form;
    }
    // The section's views include its caption, so four services make five views; the cast leaves
    // the rows only. Fetch the list again after the services have been rebuilt, since the rows are
    // then new ones.
    static QList<PayItem*> rows(AvisOrderController* form)
    {
        QList<PayItem*> items;
        for (QWidget* view : form->vasesview()) {
            if (auto* item = qobject_cast<PayItem*>(view))
                items.append(item);
        }
        return items;
    }
};

} // namespace

TEST_F(AvisOrderControllerTest, OpensWithACheckThenTheServicesEachUnderTheOverlay)
{
    server.route(kAvisOrderControllerCheck, kChecked);
    LoopbackResponse slow = kFour;
    // Holds the list back for 200 ms, which leaves time to see the overlay still up after the list
    // has been asked for.
    slow.delayMs = 200;
    server.route(kList, slow);
    AvisOrderController* form = shown();
    EXPECT_TRUE(overlayShown(form));
    ASSERT_TRUE(waitForRequests(kAvisOrderControllerCheck, 1));
    // Compared as a set, so the order of the pairs does not matter. The price sent is the record's
    // own 520, as no answer has come in yet.
    EXPECT_EQ(pairsTo(kAvisOrderControllerCheck),
        (QSet<QString>{"rsi=101", "resi=201", "rt=2013-05-01 10:00", "ret=2013-05-03 18:30", "cid=10301", "rc=345",
            "rec=346", "did=0", "sddi=F-10301-345", "p=520"}));
    ASSERT_TRUE(waitForRequests(kList, 1));
    EXPECT_TRUE(overlayShown(form));
    // Unlike the set above, this fixes the order of the last three pairs.
    EXPECT_TRUE(server.requestsTo(kList).last().rawQuery.endsWith("&sddi=F-10301-345&rsi=101&resi=201"));
    // One caption and four rows.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->vasesview().size() == 5; }, 5000));
    EXPECT_FALSE(overlayShown(form));
    // Skips the form's first three sections; the services come last, with their caption ahead of
    // the rows.
    EXPECT_EQ(sections(form).mid(3),
        (QStringList{"Top1Order_Input", "增值服务", "PayItem", "PayItem", "PayItem", "PayItem"}));
}

TEST_F(AvisOrderControllerTest, ShowsTheChecksTextOnlyForAnotherPriceAndFetchesNoServicesOnARefusal)
{
    // The answer's p becomes the current price, and its text is shown only if p differs from m:
    // 299 against 299 stays silent even with a text, 299 against 318 shows it. With no p, or on a
    // refusal, the 520 of the record stands. A refusal shows its text and stops the chain before
    // the list.
    const struct {
        const char* name;
        QByteArray body;
        QString text;
        double price;
        int lists;
    } cases[] = {
        {"equal", R"({"success":true,"text":"价格未变","data":{"m":299,"p":299}})", QString(), 299, 1},
        {"differ, no text", R"({"success":true,"text":"","data":{"m":299,"p":318}})", QString(), 318, 1},
        {"differ", R"({"success":true,"text":"门店价格不同","data":{"m":299,"p":318}})", QStringLiteral("门店价格不同"),
            318, 1},
        {"no price", R"({"success":true,"data":{"m":299}})", QString(), 520, 1},
        {"refused", R"({"success":false,"text":"车型已满"})", QStringLiteral("车型已满"), 520, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts start from zero for each case, as waitForRequests() and requestCount() would
        // otherwise see those of the case before.
        server.clearRequests();
        server.route(kAvisOrderControllerCheck, LoopbackResponse::json(c.body));
        // No services, so nothing but the check's answer can move the price.
        server.route(kList, LoopbackResponse::json(R"({"success":true,"data":[]})"));
        AvisOrderController* form = shown();
        ASSERT_TRUE(waitForRequests(kAvisOrderControllerCheck, 1));
        // The list follows the check's answer, later on a loaded machine; a refusal asks none.
        if (c.lists > 0) {
            EXPECT_TRUE(waitForRequests(kList, c.lists));
        } else {
            // A refusal leaves no list request to wait for. The alert shows that the answer has
            // been read, and the 300 ms after it give a list request sent by mistake time to be
            // counted.
            TestSupport::waitUntil([&] { return !alertText().isEmpty(); }, 10000);
            TestSupport::spin(300);
        }
        EXPECT_EQ(server.requestCount(kList), c.lists);
        EXPECT_EQ(form->currentPrice(), Amount::fromYuan(c.price));
        EXPECT_EQ(alertText(), c.text);
        dismissAlerts();
        // Each case gets a form of its own; the old one leaves the stack before the next is
        // pushed.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(AvisOrderControllerTest, EachServiceRowFollowsItsKindAndTheIncludedOneCannotChange)
{
    AvisOrderController* form = opened();
    // The list has been asked for but perhaps not read when opened() returns, so the rows are
    // waited for before any is indexed.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rows(form).size() == 4; }, 5000));
    const QList<PayItem*> items = rows(form);
    // In the order of the listing: both checks have style 1, the choice of options 4 and the text
    // 3. A service priced by the day (pd 1) has the unit 天, the others 次.
    const struct {
        int style;
        const char* units;
        bool checked;
    } expected[] = {{1, "天", true}, {1, "天", false}, {4, "次", false}, {3, "次", false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->style(), expected[i].style);
        EXPECT_EQ(items[i]->units(), QString::fromUtf8(expected[i].units));
        EXPECT_EQ(items[i]->currency(), QStringLiteral("￥"));
        EXPECT_EQ(items[i]->isChecked(), expected[i].checked);
        EXPECT_FALSE(items[i]->btnDetail()->isHidden());
        EXPECT_EQ(ViewExt::x(items[i]), 10);
    }
    EXPECT_EQ(items[0]->detailMes(), QStringLiteral("车损险已含"));
    // The included service is ticked, and both its button and its clickable area are disabled, so
    // it cannot be unticked.
    EXPECT_FALSE(items[0]->btnCheck()->isEnabled());
    EXPECT_FALSE(items[0]->ControlClick()->isEnabled());
    // The included insurance is listed with a price of 50 but adds nothing.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(520));
    picture(QStringLiteral("AvisOrderController_services_top"));

    // A text service counts only with a text; the options row offers nothing to choose.
    items[3]->inputDone(QString());
    EXPECT_FALSE(items[3]->isChecked());
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(520));
    items[3]->inputDone(QStringLiteral("MU5101"));
    EXPECT_TRUE(items[3]->isChecked());
    // The text service is charged once: 520 + 80 = 600.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(600));
    items[2]->setValueWithCallBack(1);
    EXPECT_FALSE(items[2]->isChecked());
    // Setting a value on the options row leaves it unticked, so its 30 is not added.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(600));
    items[1]->btnCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The GPS costs 20 a day. The rental lasts two days and eight and a half hours and is charged
    // as three days: 600 + 3 * 20 = 660.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(660));
    // Content height less the visible height is the largest offset, so the picture shows the last
    // rows.
    form->scrollView()->setContentOffset(
        QPointF(0, form->scrollView()->contentSize().height() - form->scrollView()->height()), false);
    picture(QStringLiteral("AvisOrderController_services"));

    fill(form->inputView());
    server.route(kAvisOrderControllerSave, LoopbackResponse::json(R"({"success":true,"data":{"sn":"131105200002"}})"));
    book(form);
    ASSERT_TRUE(waitForRequests(kAvisOrderControllerSave, 1));
    // Services 2 and 4 are sent because they were chosen. The included one and the options row are
    // left out, and the flight number typed in is not among the pairs. The price is the total with
    // the services, not the 520 of the check.
    EXPECT_EQ(pairsTo(kAvisOrderControllerSave),
        (QSet<QString>{"rt=2013-05-01 10:00", "ret=2013-05-03 18:30", "rc=345", "rec=346", "cid=10301",
            "sdi=F-10301-345", "uml=" + form->orderDetails()->companyLevel(), "uci=" + form->orderDetails()->cards(),
            "rs=101", "res=201", "g=1", "n=张三", "pt=43", "pn=310101198001011234", "mp=13800138000", "e=a@b.cn",
            "rm=", "dn=310101198001011234", "da=1", "did=0", "vas_4=1", "vas_2=1", "p=660"}));
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<Top1OrderDetallsController*>(navigation->topViewController()) != nullptr; }, 5000));
    // The number from the save's answer is handed on to the order screen that replaces the form on
    // top.
    EXPECT_EQ(qobject_cast<Top1OrderDetallsController*>(navigation->topViewController())->sn(),
        QStringLiteral("131105200002"));
}

TEST_F(AvisOrderControllerTest, AnotherReturnStoreRebuildsTheServicesKeepingTheChoicesListedAgain)
{
    AvisOrderController* form = opened();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rows(form).size() == 4; }, 5000));
    rows(form)[1]->btnCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    rows(form)[3]->inputDone(QStringLiteral("MU5101"));
    // Three days of GPS and the text service once: 520 + 60 + 80.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(660));

    // The airport store dearer and without the text service; the chosen GPS at a new price.
    server.route(kAvisOrderControllerCheck, LoopbackResponse::json(R"({"success":true,"data":{"m":520,"p":540}})"));
    server.route(kList, LoopbackResponse::json(R"({"success":true,"data":[
        {"i":"1","n":"基本保险","p":50,"pd":1,"ir":1,"t":"check"},
        {"i":"2","n":"GPS导航","p":25,"pd":1,"ir":0,"t":"check"},
        {"i":"5","n":"机场代驾","p":100,"pd":0,"ir":0,"t":"check"}]})"));
    // Index 1 is the store added in shown(), which appears as resi=202 in the next list request.
    form->didChooseReturnStore(form->returnStoreArray().at(1));
    // Counts run from the start of the test, so 2 means one new check and one new list.
    ASSERT_TRUE(waitForRequests(kAvisOrderControllerCheck, 2));
    ASSERT_TRUE(waitForRequests(kList, 2));
    EXPECT_TRUE(server.requestsTo(kList).last().rawQuery.endsWith("&rsi=101&resi=202"));
    // Going from four rows to three marks the end of the rebuild; until then the old rows may
    // still be there.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rows(form).size() == 3; }, 5000));
    // The GPS was chosen when this check went out, yet the check does not carry the chosen
    // services.
    EXPECT_FALSE(pairsTo(kAvisOrderControllerCheck).contains(QStringLiteral("vas_2=1")));
    const QList<PayItem*> rebuilt = rows(form);
    // The choice follows the service listed again under id 2. The newly listed service 5 starts
    // unticked, and service 4 is gone along with its 80.
    EXPECT_TRUE(rebuilt[1]->isChecked());
    EXPECT_FALSE(rebuilt[2]->isChecked());
    // The new base price plus the GPS at its new rate for three days: 3 * 25 = 75, so 615 in all.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(540 + 75));
    // Only the GPS counts as selected; the included insurance is ticked but is not part of this
    // list.
    EXPECT_EQ(form->selectedVAS().size(), 1);
    // The section sits at the end of the form again, its caption first.
    EXPECT_EQ(sections(form).mid(3), (QStringList{"Top1Order_Input", "增值服务", "PayItem", "PayItem", "PayItem"}));
    // The scrollable height is worked out again after the rebuild and ends at the bottom of the
    // last row, with no space left over from the fourth.
    EXPECT_DOUBLE_EQ(form->scrollView()->contentSize().height(), ViewExt::maxY(rebuilt.last()));
    picture(QStringLiteral("AvisOrderController_rebuilt"));

    // An empty list builds the rows of the last one again, the choice kept.
    server.route(kAvisOrderControllerCheck, LoopbackResponse::json(R"({"success":true,"data":{"m":520,"p":540}})"));
    server.route(kList, LoopbackResponse::json(R"({"success":true,"data":[]})"));
    form->didChooseRentStore(form->rentStoreArray().at(1));
    ASSERT_TRUE(waitForRequests(kList, 3));
    // Its answer read: the list's queue completes as its reply is read and answered.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->vases()->requestAssist()->completed(); }));
    // There are three rows before and after this rebuild, so their number could not be waited for;
    // the wait above goes by the list's request queue instead.
    ASSERT_EQ(rows(form).size(), 3);
    EXPECT_TRUE(rows(form)[1]->isChecked());
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(615));

    fill(form->inputView());
    server.route(kAvisOrderControllerSave, LoopbackResponse::json(R"({"success":true,"data":{"sn":"X1"}})"));
    book(form);
    ASSERT_TRUE(waitForRequests(kAvisOrderControllerSave, 1));
    const QSet<QString> sent = pairsTo(kAvisOrderControllerSave);
    // The order carries the one service still chosen. The text service chosen under the first
    // store is not sent once the list no longer has it.
    EXPECT_TRUE(sent.contains(QStringLiteral("vas_2=1")));
    EXPECT_FALSE(sent.contains(QStringLiteral("vas_4=1")));
    EXPECT_FALSE(sent.contains(QStringLiteral("vas_1=1")));
    // Looks for the key alone, whatever value might come with it.
    for (const char* key : {"i", "it", "re", "pm"})
        EXPECT_FALSE(server.requestsTo(kAvisOrderControllerSave).last().hasQueryKey(QString::fromLatin1(key))) << key;
}

TEST_F(AvisOrderControllerTest, AFailedListRetriesTheCheckAndAMemoryWarningAsksBothAgain)
{
    server.route(kAvisOrderControllerCheck, kChecked);
    // The queued reply is used once and the routed one answers from then on: the first list
    // request is cut off and later ones succeed.
    server.enqueue(kList, LoopbackResponse::dropped());
    server.route(kList, kFour);
    AvisOrderController* form = shown();
    ASSERT_TRUE(waitForRequests(kList, 1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }, 5000));
    // The alert belongs to the check although it was the list that failed, so a retry starts again
    // from the check. Both counts reach 2 below.
    EXPECT_EQ(alert()->tag(), ChannelOrderController::kCheckRetryTag);
    tap(QStringLiteral("重试"));
    ASSERT_TRUE(waitForRequests(kAvisOrderControllerCheck, 2));
    ASSERT_TRUE(waitForRequests(kList, 2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rows(form).size() == 4; }, 5000));
    // Ticks the GPS. The choice has to outlast the refused list and the memory warning that
    // follow.
    rows(form)[1]->btnCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);

    // Queued ahead of the routed list, so only the next list request is refused.
    server.enqueue(kList, LoopbackResponse::json(R"({"success":false,"text":"暂无增值服务"})"));
    form->doCheckPrice();
    ASSERT_TRUE(waitForRequests(kList, 3));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }, 5000));
    EXPECT_EQ(alertText(), QStringLiteral("暂无增值服务"));
    dismissAlerts();

    // Another controller covers the form, so the warning reaches it while it is not on top; it
    // then drops all its service views.
    navigation->pushViewController(new UIViewController, false);
    form->didReceiveMemoryWarning();
    EXPECT_TRUE(form->vasesview().isEmpty());
    navigation->popViewControllerAnimated(false);
    // Coming back to the form starts the chain again: the fourth check, and after its answer the
    // fourth list.
    ASSERT_TRUE(waitForRequests(kAvisOrderControllerCheck, 4));
    ASSERT_TRUE(waitForRequests(kList, 4));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rows(form).size() == 4; }, 5000));
    // The row is a new one, so the choice must have been kept apart from the widgets that were
    // dropped.
    EXPECT_TRUE(rows(form)[1]->isChecked());
    // 520 plus three days of GPS at 20.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(580));
}

// The interface host without TLS: the services list, and the check, each as it would be were
// it to carry a secret, are not sent, and the form says why with "好" alone, since asking again
// cannot send them; the public check before the list goes and is read.
TEST_F(AvisOrderControllerTest, AListOrACheckNotSentForWantOfTlsIsNotOfferedARetry)
{
    // Opened on the fixture's own server first, so that the form has its four rows before the host
    // is changed.
    AvisOrderController* form = opened();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rows(form).size() == 4; }, 5000));
    LoopbackServer plain;
    // Started without the argument that turns TLS on.
    ASSERT_TRUE(plain.start());
    plain.route(kAvisOrderControllerCheck, kChecked);
    plain.route(kList, kFour);
    // Set once the form is open; the checks started below go to the plain host.
    AppConfig::setOverride(QStringLiteral("host.interface"), plain.baseUrl());
    // The counts run on across both cases because the plain server is not cleared. The list case
    // lets its check through, which makes 1; the second case holds the check back, so the total
    // stays at 1.
    const struct {
        const char* name;
        MVTModel* secret;
        int checks; // reaching the plain host
    } cases[] = {
        {"services list", form->vases(), 1},
        {"price check", form->checkPrice(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mark from the first case stays on the list, but that does not matter in the second:
        // the check is stopped before a list would be asked for.
        c.secret->requestAssist()->setCarriesSecret(true);
        form->doCheckPrice();
        ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }, 5000));
        EXPECT_EQ(alertText(), RequestAssist::insecureHostText());
        ASSERT_EQ(alert()->numberOfButtons(), 1);
        // The tag is the same as on the alert that offers a retry, so code that handles it cannot
        // tell from the tag alone whether there was a retry button.
        EXPECT_EQ(alert()->tag(), ChannelOrderController::kCheckRetryTag);
        tap(QStringLiteral("好"));
        // Closing the alert starts no new check, which would have failed the same way and raised
        // another.
        EXPECT_EQ(alert(), nullptr);
        ASSERT_TRUE(plain.awaitBarrier());
        EXPECT_EQ(plain.requestCount(kAvisOrderControllerCheck), c.checks);
        EXPECT_EQ(plain.requestCount(kList), 0);
    }
    // Neither failure takes away the rows already built.
    EXPECT_EQ(rows(form).size(), 4);
}
