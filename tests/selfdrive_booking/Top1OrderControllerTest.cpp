/*
 * Drives the booking form inside a navigation stack against a loopback server and compares what it
 * sends, shows and keeps with fixed expectations. A test describes a quote, has it turned into an
 * order record and pushed as a form, then acts through the form's buttons, pickers and delegate
 * methods. Replies have to be routed or queued before the action that asks for them. Requests run
 * asynchronously, so a test waits first for the request to arrive and then for the alert, the
 * overlay or the next screen. Where nothing may be sent, a barrier comes before the count.
 */
#include "selfdrive_booking/Top1OrderController.h"

#include "ChannelFormTest.h"

#include "account/UserCarMessageController.h"
#include "core/booking/StoreSelector.h"
#include "core/model/RequestAssist.h"
#include "core/ui/ActionSheetPicker.h"
#include "orders/SubmissionOutcome.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIScrollView.h"
#include "selfdrive_booking/models/Top1CheckPrice.h"

#include <functional>

namespace
{
const QString kTop1OrderControllerCheck = QStringLiteral("/Interface/Top1cn/CheckPrice.php");
const QString kFirstRent = QStringLiteral("/Interface/Top1cn/CheckFirstRent.php");
const QString kTop1OrderControllerSave = QStringLiteral("/Interface/Top1cn/SaveOrder.php");
// The sn given here is the one the order's own screen must show once a save has succeeded.
const LoopbackResponse kBooked = LoopbackResponse::json(R"({"success":true,"data":{"sn":"131105100001"}})");

class Top1OrderControllerTest : public ChannelFormTest
{
protected:
    // Describes the quote a test wants. The defaults give a plain one: no discount, no services,
    // the car returned where it was picked up, and the stores the base record brings along.
    struct Quote {
        bool discount = false;
        bool services = false;
        bool ownReturn = false;
        int stores = 2;
    };
    static std::shared_ptr<OrderDetails> top1(const Quote& q)
    {
        auto record = details(12, q.ownReturn);
        const auto quote = record->quotationInfo();
        // Zero is the one store count acted on here. Another value leaves the record's own stores
        // as they are, so setting 1 would not shorten the list.
        if (q.stores == 0)
            quote->setRentShops({});
        if (q.discount) {
            quote->setDiscountID(121);
            quote->setDiscountDesc(QStringLiteral("首租立减50"));
        }
        if (q.services) {
            // One price is a number and the other a string on purpose of coverage: both have to be
            // read as amounts, since the service test adds 30 a day for the first and 20 a day for
            // the second.
            record->setExtraServices(
                {QVariantMap{{"id", "7"}, {"name", "GPS导航"}, {"price", 30}, {"introduce", "导航"}},
                    QVariantMap{{"id", "8"}, {"name", "儿童座椅"}, {"price", "20"}, {"introduce", ""}}});
        }
        return record;
    }
    Top1OrderController* shown(const Quote& q)
    {
        auto* form = new Top1OrderController(top1(q));
        navigation->pushViewController(form, false);
        // One turn of the event loop lets work queued by the push run before the test looks at the
        // form.
        TestSupport::spin(0);
        return form;
    }
    // Moves the wheel and then calls the sheet's done callback directly, so a choice can be made
    // without the sheet being on screen. Choosing the row that is already chosen goes through the
    // same path.
    static void pick(ActionSheetPicker* sheet, int row)
    {
        sheet->picker()->selectRow(row, 0, false);
        sheet->selDone()(sheet);
        TestSupport::spin(0);
    }
    // The common check pairs of the first two stores.
    const QSet<QString> checkPairs{
        "rsi=101", "resi=101", "rt=2013-05-01 10:00", "ret=2013-05-03 18:30", "cid=10301", "rc=345", "rec=346", "re=2"};
};

} // namespace

// Builds two forms, one with everything and a signed-in user, one with neither discount, services
// nor user, and compares the order of their sections. The differences are the discount rows, the
// saved-driver row and the service rows; stores, entries and invoice are in both.
TEST_F(Top1OrderControllerTest, LaysOutItsSectionsInOrderForWhatTheQuoteAndTheUserHave)
{
    const QStringList stores{"StoreSelector", "StoreSelector"};
    const QStringList customer{"请正确填写以下信息", "Top1Order_Input"};
    signIn();
    Top1OrderController* form = shown({.discount = true, .services = true});
    EXPECT_EQ(sections(form),
        (stores + QStringList{"使用的优惠信息", "首租立减50", "请正确填写以下信息", "常用提车人信息", "Top1Order_Input"}
            + QStringList{"增值服务", "PayItem", "PayItem", "发票信息", "PayItem"}));
    EXPECT_EQ(form->vasItems().first()->lblTitle()->text(), QStringLiteral("GPS导航"));
    EXPECT_EQ(form->vasItems().first()->units(), QStringLiteral("天"));
    EXPECT_EQ(form->vasItems().first()->currency(), QStringLiteral("￥"));
    EXPECT_EQ(form->invoiceItem()->hint(), QStringLiteral("发票抬头："));
    EXPECT_EQ(form->invoiceItem()->tip(), QStringLiteral("结算时门店开取"));
    // The scrollable height ends 20 points below the invoice row, the last section, so that row
    // can be scrolled fully into view.
    EXPECT_DOUBLE_EQ(form->scrollView()->contentSize().height(), ViewExt::maxY(form->invoiceItem()) + 20);
    EXPECT_EQ(form->btnDiscChoose()->size(), QSize(300, 38));
    picture(QStringLiteral("Top1OrderController_discount"));
    // Scrolls to the very end, content height less visible height, so that the second picture
    // shows the services and the invoice.
    form->scrollView()->setContentOffset(
        QPointF(0, form->scrollView()->contentSize().height() - form->scrollView()->height()), false);
    picture(QStringLiteral("Top1OrderController_services"));

    // The sign-in goes before the second form is built, since the saved-driver row depends on it.
    SignInRecord::clear();
    form = shown({});
    EXPECT_EQ(sections(form), (stores + customer + QStringList{"发票信息", "PayItem"}));
    EXPECT_FALSE(form->shouldUseDiscount());
}

// With an empty store list the form warns, leaves out both store rows and disables booking, yet a
// price check can still be made and has to cope with having no store.
TEST_F(Top1OrderControllerTest, WithoutAPickUpStoreSaysSoAndCannotBook)
{
    Top1OrderController* form = shown({.stores = 0});
    EXPECT_EQ(alertText(), QStringLiteral("未能提供有效的门店地址，您可能需要返回上一层重新加载数据"));
    EXPECT_FALSE(sections(form).contains(QStringLiteral("StoreSelector")));
    EXPECT_FALSE(form->btnBook()->isEnabled());
    server.route(kTop1OrderControllerCheck, LoopbackResponse::json(R"({"success":true})"));
    form->doCheckPrice();
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, 1));
    // The set lookup matches whole pairs, so this rules out just an empty rsi. The key test after
    // it also rules out rsi with some value.
    EXPECT_FALSE(pairsTo(kTop1OrderControllerCheck).contains(QStringLiteral("rsi=")));
    EXPECT_EQ(server.requestsTo(kTop1OrderControllerCheck).last().hasQueryKey(QStringLiteral("rsi")), false);
}

// A check at load happens when the quote brings separate return stores, and otherwise not. After
// that, choosing a store sends a check when it differs from the present one.
TEST_F(Top1OrderControllerTest, ChecksAtLoadOnlyWithItsOwnReturnStoresAndAfterAnotherStore)
{
    server.route(kTop1OrderControllerCheck,
        LoopbackResponse::json(R"({"success":true,"text":"价格已确认","data":{"m":true,"p":500}})"));
    Top1OrderController* form = shown({});
    // Without return stores of its own, the form uses the very same store for both ends.
    EXPECT_EQ(form->rentStore(), form->returnStore());
    // A count of zero means little while a request could still be under way, so the barrier comes
    // first.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kTop1OrderControllerCheck), 0);
    EXPECT_FALSE(form->shouldCheckOnceAndPrompt());

    form = shown({.ownReturn = true});
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, 1));
    // The return store is now 201 while the pick-up store stays 101, and p carries the quoted 520,
    // which the answer then replaces with 500.
    EXPECT_EQ(pairsTo(kTop1OrderControllerCheck),
        (QSet<QString>{"rsi=101", "resi=201", "rt=2013-05-01 10:00", "ret=2013-05-03 18:30", "cid=10301", "rc=345",
            "rec=346", "re=2", "p=520"}));
    // The request has arrived; its answer may still be on its way back on a loaded machine.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alertText() == QStringLiteral("价格已确认"); }));
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(500));
    EXPECT_EQ(form->lblBottomPrice()->text(), QStringLiteral("￥500"));
    EXPECT_FALSE(form->shouldCheckOnceAndPrompt());
    // The prompt from the load check has to go, or it would be taken for one raised by the store
    // change below.
    dismissAlerts();

    // The same store again asks nothing; another one checks at the new store, quietly.
    form->didChooseRentStore(form->rentStore());
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kTop1OrderControllerCheck), 1);
    form->didChooseRentStore(form->rentStoreArray().at(1));
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, 2));
    EXPECT_TRUE(pairsTo(kTop1OrderControllerCheck).contains(QStringLiteral("rsi=102")));
    EXPECT_EQ(alert(), nullptr);
    // Choosing the present return store again is no change either, so the count stays at 2.
    form->didChooseReturnStore(form->returnStore());
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kTop1OrderControllerCheck), 2);
}

// The picker has two rows, row 0 for no discount and row 1 for the quote's discount, and opens on
// row 1 with the discount in use. A check follows a change of row, not each press of done.
TEST_F(Top1OrderControllerTest, TheDiscountRowChecksOnlyOnAnotherChoiceAndSendsDidWhileUsed)
{
    server.route(kTop1OrderControllerCheck, LoopbackResponse::json(R"({"success":true,"data":{"m":true,"p":470}})"));
    Top1OrderController* form = shown({.discount = true});
    ActionSheetPicker* sheet = form->discountPicker();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->obtainTitle(), QStringLiteral("使用优惠"));
    EXPECT_EQ(form->pickerViewNumberOfRowsInComponent(sheet->picker(), 0), 2);
    EXPECT_EQ(form->pickerViewTitleForRowForComponent(sheet->picker(), 0, 0), QStringLiteral("不使用优惠"));
    EXPECT_EQ(form->pickerViewTitleForRowForComponent(sheet->picker(), 1, 0), QStringLiteral("首租立减50"));
    EXPECT_EQ(sheet->picker()->selectedRowInComponent(0), 1);
    EXPECT_TRUE(form->shouldUseDiscount());
    pictureOfSheet(sheet, QStringLiteral("Top1OrderController_discountPicker"));

    // Row 1 is already chosen, so done has nothing to ask the server.
    pick(sheet, 1);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kTop1OrderControllerCheck), 0);
    pick(sheet, 0);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, 1));
    // Giving up the discount drops did from the request altogether. Set equality would fail on an
    // extra pair as well as on a missing one.
    EXPECT_EQ(pairsTo(kTop1OrderControllerCheck), checkPairs + QSet<QString>{"p=520"});
    EXPECT_EQ(form->btnDiscChoose()->titleForState(UIControlStateNormal), QStringLiteral("不使用优惠"));
    pick(sheet, 1);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, 2));
    // The price sent is the form's current one: the first check sent the quoted 520, its answer
    // made that 470, and so the second check sends 470, with did back again.
    EXPECT_EQ(pairsTo(kTop1OrderControllerCheck), (checkPairs + QSet<QString>{"did=121", "p=470"}));
}

// The cases share one form, so the price carries over from one to the next. It starts at 498.5,
// must survive the first two answers, becomes 510 with the third, and 505 after the retry.
TEST_F(Top1OrderControllerTest, ACheckKeepsThePriceWithoutOneAndRetriesTheSamePairs)
{
    Top1OrderController* form = shown({});
    form->setCurrentPrice(Amount::fromYuan(498.5));
    // A price is taken when the answer succeeds and has a p. The refused case has p 1, which must
    // be ignored, and the confirmed case shows that p counts even with m false.
    const struct {
        const char* name;
        LoopbackResponse reply;
        double price;
        QString text;
    } cases[] = {
        {"no price", LoopbackResponse::json(R"({"success":true,"data":{"m":true}})"), 498.5, QString()},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"门店已满","data":{"p":1}})"), 498.5,
            QStringLiteral("门店已满")},
        {"confirmed", LoopbackResponse::json(R"({"success":true,"data":{"m":false,"p":510}})"), 510, QString()},
    };
    // Requests are counted over the whole test, so each wait names the running total and not the
    // number for its own case.
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(kTop1OrderControllerCheck, c.reply);
        form->doCheckPrice();
        ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, ++sent));
        // The request has arrived; its answer may still be on its way back on a loaded machine.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !overlayShown(form); }));
        EXPECT_EQ(form->currentPrice(), Amount::fromYuan(c.price));
        EXPECT_EQ(alertText(), c.text);
        dismissAlerts();
    }
    // A connection dropped without an answer is told apart from a refusal by the alert's tag, and
    // it is the one that offers a retry.
    server.enqueue(kTop1OrderControllerCheck, LoopbackResponse::dropped());
    form->doCheckPrice();
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, ++sent));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !overlayShown(form); }));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->tag(), ChannelOrderController::kCheckRetryTag);
    // Taken before the retry goes out, because pairsTo afterwards describes the newer request.
    const QSet<QString> pairs = pairsTo(kTop1OrderControllerCheck);
    server.enqueue(kTop1OrderControllerCheck, LoopbackResponse::json(R"({"success":true,"data":{"p":505}})"));
    tap(QStringLiteral("重试"));
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, ++sent));
    EXPECT_EQ(pairsTo(kTop1OrderControllerCheck), pairs);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !overlayShown(form); }));
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(505));
}

// Follows the kind of identity paper from the picker and from a saved driver into the entries.
// Three things have to move together: the form's code, the title on the button and whether the
// paper's number doubles as the licence number.
TEST_F(Top1OrderControllerTest, IdKindsAndASavedDriverFillTheEntries)
{
    signIn();
    Top1OrderController* form = shown({});
    Top1Order_Input* input = form->inputView();
    ActionSheetPicker* sheet = form->papersPicker();
    EXPECT_EQ(sheet->obtainTitle(), QStringLiteral("证件类型"));
    EXPECT_EQ(form->pickerViewNumberOfRowsInComponent(sheet->picker(), 0), 5);
    EXPECT_EQ(form->papersType(), QStringLiteral("43"));
    EXPECT_TRUE(input->shouldUsePapersNumberAsLicence());
    pictureOfSheet(sheet, QStringLiteral("Top1OrderController_idKindPicker"));
    const char* titles[] = {"二代身份证", "国际护照", "回乡证", "台胞证", "其他证件"};
    const char* ids[] = {"43", "123", "1419", "1420", "519"};
    // Runs from the last row to the first because the form starts on row 0. That way each pick is
    // a real change, and the loop ends on kind 43 with the licence following the number again.
    for (int row = 4; row >= 0; --row) {
        pick(sheet, row);
        EXPECT_EQ(form->pickerViewTitleForRowForComponent(sheet->picker(), row, 0), QString::fromUtf8(titles[row]));
        EXPECT_EQ(form->papersType(), QString::fromLatin1(ids[row]));
        EXPECT_EQ(input->btnIdKind->titleForState(UIControlStateNormal), QString::fromUtf8(titles[row]));
        // Row 0 is the one kind whose number is also used as the licence number.
        EXPECT_EQ(input->shouldUsePapersNumberAsLicence(), row == 0);
    }

    // The row opens the list of saved drivers with the form as its target, which is where a chosen
    // driver is handed back.
    form->btnUserInfo()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* list = qobject_cast<UserCarMessageController*>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isFromMyMovanta());
    EXPECT_EQ(list->target(), form);
    navigation->popViewControllerAnimated(false);
    // Calling by name works only if updateUser is known to Qt's meta-object system with exactly
    // this argument type. Were it not, the call would do nothing and the checks below would fail.
    QMetaObject::invokeMethod(form, "updateUser",
        Q_ARG(QVariantMap,
            (QVariantMap{{"rn", "李四"}, {"ge", false}, {"pt", 2}, {"pn", "G1234567"}, {"dn", "D1"},
                {"m", "13900139000"}, {"e", "l@s.cn"}})));
    EXPECT_EQ(input->obtainName(), QStringLiteral("李四"));
    EXPECT_FALSE(input->obtainSex());
    // The saved pt of 2 is translated to the form's code 123, the passport kind. The licence then
    // stops following, so D1 stays beside the paper number G1234567.
    EXPECT_EQ(form->papersType(), QStringLiteral("123"));
    EXPECT_EQ(input->btnIdKind->titleForState(UIControlStateNormal), QStringLiteral("国际护照"));
    EXPECT_FALSE(input->shouldUsePapersNumberAsLicence());
    EXPECT_EQ(input->obtainPapersNumber(), QStringLiteral("G1234567"));
    EXPECT_EQ(input->obtainDriversLicenceNo(), QStringLiteral("D1"));
    EXPECT_EQ(input->obtainPhone(), QStringLiteral("13900139000"));
    EXPECT_EQ(input->obtainEmail(), QStringLiteral("l@s.cn"));
    // A pt of 9 matches none of the form's kinds, so the previous kind, 123, is kept.
    form->updateUser({{"rn", "王五"}, {"pt", 9}});
    EXPECT_EQ(form->papersType(), QStringLiteral("123"));
}

// Ticking a service changes the total at once, and ticked services and the invoice title travel
// with the order. The first save goes without an invoice, the second with one.
TEST_F(Top1OrderControllerTest, ServicesAddTheirDaysAndAnInvoiceNeedsATitle)
{
    server.route(kTop1OrderControllerSave, kBooked);
    Top1OrderController* form = shown({.services = true});
    PayItem* gps = form->vasItems().first();
    gps->btnCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // From 1 May 10:00 to 3 May 18:30 counts as three days, so 30 a day adds 90 to 520.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(610));
    EXPECT_EQ(form->selectedVAS().size(), 1);
    // A second touch takes the service off again, and the total returns to exactly 520.
    gps->btnCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(520));
    EXPECT_TRUE(form->selectedVAS().isEmpty());
    form->vasItems().at(1)->btnCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // Three days at 20 make 60, so 520 becomes 580.
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(580));

    PayItem* invoice = form->invoiceItem();
    // A title of blanks counts as none: the row stays unticked, and the save below must leave out
    // the key it, not send it empty.
    invoice->inputDone(QStringLiteral("  "));
    EXPECT_FALSE(invoice->isChecked());
    EXPECT_FALSE(form->isInvoiceSelected());
    fill(form->inputView());
    book(form);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerSave, 1));
    EXPECT_FALSE(pairsTo(kTop1OrderControllerSave).contains(QStringLiteral("it=")));
    EXPECT_FALSE(server.requestsTo(kTop1OrderControllerSave).last().hasQueryKey(QStringLiteral("it")));
    EXPECT_TRUE(pairsTo(kTop1OrderControllerSave).contains(QStringLiteral("vas_8=1")));
    // A successful save puts the order's screen on top, so the stack goes back to the form before
    // the next booking.
    navigation->popToViewController(form, false);

    invoice->inputDone(QStringLiteral("上海某某公司"));
    EXPECT_TRUE(form->isInvoiceSelected());
    EXPECT_EQ(form->invoiceHeader(), QStringLiteral("上海某某公司"));
    book(form);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerSave, 2));
    EXPECT_TRUE(pairsTo(kTop1OrderControllerSave).contains(QStringLiteral("it=上海某某公司")));
}

// Walks one form through a failed entry check, a double booking, a new price declined, a new price
// accepted, a refused connection, a refusal and finally a booking. The request counts build on
// each other, so the steps cannot be reordered on their own.
TEST_F(Top1OrderControllerTest, BooksOnceAtATimeAndAsksBeforeTakingANewPrice)
{
    Top1OrderController* form = shown({});
    // The entries are still empty, so their own check stops the booking before anything is sent.
    book(form);
    EXPECT_EQ(alertText(), QStringLiteral("姓名不能为空"));
    dismissAlerts();
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kTop1OrderControllerSave), 0);

    fill(form->inputView());
    LoopbackResponse slow = LoopbackResponse::json(R"({"success":false,"data":{"m":false,"p":388}})");
    // The delay keeps the first submission open while book is called a second time. An immediate
    // answer could end it too early for the second call to be held back.
    slow.delayMs = 300;
    server.enqueue(kTop1OrderControllerSave, slow);
    book(form);
    book(form);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerSave, 1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }, 5000));
    EXPECT_FALSE(form->isSubmitting());
    // The value of i is read back from the request, so what is pinned is that the key is there,
    // not what it holds. The rest is compared in full, and an unexpected did, it or vas pair would
    // fail here.
    EXPECT_EQ(pairsTo(kTop1OrderControllerSave),
        (QSet<QString>{"i=" + server.requestsTo(kTop1OrderControllerSave).last().queryValue(QStringLiteral("i")),
            "rt=2013-05-01 10:00", "ret=2013-05-03 18:30", "rc=345", "rec=346", "cid=10301", "sdi=F-10301-345",
            "uml=" + form->orderDetails()->companyLevel(), "uci=" + form->orderDetails()->cards(), "rs=101", "res=101",
            "g=1", "n=张三", "pt=43", "pn=310101198001011234", "mp=13800138000", "e=a@b.cn",
            "rm=", "dn=310101198001011234", "da=1", "p=520", "re=2", "pm=0"}));
    EXPECT_EQ(alert()->title(), QStringLiteral("更新保价"));
    EXPECT_EQ(alertText(), QStringLiteral("报价已更新为388"));
    picture(QStringLiteral("Top1OrderController_priceUpdated"));
    // Declining leaves the price at 520 and sends nothing more; 388 is not kept.
    tap(QStringLiteral("取消"));
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kTop1OrderControllerSave), 1);
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(520));

    server.enqueue(kTop1OrderControllerSave, LoopbackResponse::json(R"({"success":false,"data":{"m":false,"p":388}})"));
    book(form);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerSave, 2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }, 5000));
    // The connection refused: the order never left, so it may simply be sent again.
    const QString host = AppConfig::host(QStringLiteral("interface"));
    AppConfig::setOverride(QStringLiteral("host.interface"), LoopbackServer::closedPortUrl(true));
    // Accepting sends the order again with 388, this time to a port where nobody listens, so the
    // server's count stays at 2.
    tap(QStringLiteral("更新"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }, 5000));
    EXPECT_EQ(alert()->tag(), SubmissionOutcome::kRetryAlertTag);
    EXPECT_EQ(server.requestCount(kTop1OrderControllerSave), 2);
    // The loopback host has to be back before the retry, or the retry would meet the closed port
    // again.
    AppConfig::setOverride(QStringLiteral("host.interface"), host);

    // A retry counts as running: another book meanwhile sends nothing.
    LoopbackResponse refused = LoopbackResponse::json(R"({"success":false,"text":"车辆已订完"})");
    refused.delayMs = 300;
    server.enqueue(kTop1OrderControllerSave, refused);
    tap(QStringLiteral("重试"));
    book(form);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerSave, 3));
    // The accepted price outlives the failed attempt: the retry carries 388, not the quoted 520.
    EXPECT_TRUE(pairsTo(kTop1OrderControllerSave).contains(QStringLiteral("p=388")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }, 5000));
    EXPECT_EQ(alertText(), QStringLiteral("车辆已订完"));
    dismissAlerts();

    server.enqueue(kTop1OrderControllerSave, kBooked);
    book(form);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<Top1OrderDetallsController*>(navigation->topViewController()) != nullptr; }, 5000));
    auto* opened = qobject_cast<Top1OrderDetallsController*>(navigation->topViewController());
    EXPECT_EQ(opened->sn(), QStringLiteral("131105100001"));
    EXPECT_EQ(opened->isWpush(), 1);
    EXPECT_EQ(opened->mobile(), QStringLiteral("13800138000"));
    // Four saves in all: two answered with a new price, the retry that was refused, and the one
    // that booked.
    EXPECT_EQ(server.requestCount(kTop1OrderControllerSave), 4);
}

// With the discount in use, booking first asks whether the renter may have it, and the order is
// saved only after a yes. The three failing cases each stop there with an alert.
TEST_F(Top1OrderControllerTest, ADiscountBooksOnlyForAFirstRenter)
{
    Top1OrderController* form = shown({.discount = true});
    fill(form->inputView());
    const QSet<QString> renter{"n=张三", "g=1", "pt=43", "pn=310101198001011234", "mp=13800138000", "did=121"};
    const struct {
        const char* name;
        LoopbackResponse reply;
        QString text;
        // Zero stands for a plain alert with no retry; another value is the tag the alert must
        // have.
        int retryTag;
    } cases[] = {
        {"not a first renter", LoopbackResponse::json(R"({"success":true,"data":{"m":false}})"),
            QStringLiteral("抱歉，您不能使用首租立减50的优惠"), 0},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"优惠已结束"})"), QStringLiteral("优惠已结束"),
            0},
        {"no reply", LoopbackResponse::dropped(), QStringLiteral("请检查您的网络是否可用"),
            Top1OrderController::kFirstRentRetryTag},
    };
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(kFirstRent, c.reply);
        book(form);
        ASSERT_TRUE(waitForRequests(kFirstRent, ++sent));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }, 5000));
        EXPECT_EQ(pairsTo(kFirstRent), renter);
        EXPECT_EQ(alertText(), c.text);
        EXPECT_EQ(alert()->tag(), c.retryTag);
        if (c.retryTag == 0 && sent == 1)
            picture(QStringLiteral("Top1OrderController_notFirstRenter"));
        // The last alert, the one after the dropped reply, is left open because its retry button
        // is tapped below.
        if (c.retryTag == 0)
            dismissAlerts();
    }
    // Both answers are queued before the tap, since a yes to the first request leads straight on
    // to the save without another touch.
    server.enqueue(kFirstRent, LoopbackResponse::json(R"({"success":true,"data":{"m":true}})"));
    server.enqueue(kTop1OrderControllerSave, kBooked);
    tap(QStringLiteral("重试"));
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerSave, 1));
    EXPECT_EQ(server.requestCount(kFirstRent), sent + 1);
    EXPECT_TRUE(pairsTo(kTop1OrderControllerSave).contains(QStringLiteral("did=121")));
}

// The interface host without TLS: a check that carries a secret, as the first-rent check
// carries the renter's and the price check would were it to carry one, is not sent, and the
// form says why with "好" alone, since asking again cannot send it.
TEST_F(Top1OrderControllerTest, ACheckNotSentForWantOfTlsIsNotOfferedARetry)
{
    Top1OrderController* form = shown({.discount = true});
    fill(form->inputView());
    server.route(kTop1OrderControllerCheck, LoopbackResponse::json(R"({"success":true,"data":{"p":505}})"));
    // One ordinary check goes through first, so that there is a count of 1 and a price of 505 for
    // the unsent checks to leave unchanged.
    form->doCheckPrice();
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, 1));
    dismissAlerts();
    // The form keeps this object and uses it for the next check, so the mark set here is in force
    // when doCheckPrice is called again.
    form->checkPrice()->requestAssist()->setCarriesSecret(true);
    // A listening server without TLS, so that a request sent in spite of the rule would arrive and
    // be counted rather than fail unseen.
    LoopbackServer plain;
    ASSERT_TRUE(plain.start());
    AppConfig::setOverride(QStringLiteral("host.interface"), plain.baseUrl());
    const struct {
        const char* name;
        std::function<void()> send;
        int tag;
    } cases[] = {
        {"price check", [&] { form->doCheckPrice(); }, ChannelOrderController::kCheckRetryTag},
        {"first-rent check", [&] { book(form); }, Top1OrderController::kFirstRentRetryTag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }, 5000));
        EXPECT_EQ(alert()->title(), QString());
        EXPECT_EQ(alertText(), RequestAssist::insecureHostText());
        ASSERT_EQ(alert()->numberOfButtons(), 1);
        // The tag is the same as when a retry is offered, so the tag alone does not tell the two
        // alerts apart; the number of buttons does.
        EXPECT_EQ(alert()->tag(), c.tag);
        tap(QStringLiteral("好"));
        EXPECT_EQ(alert(), nullptr);
    }
    ASSERT_TRUE(plain.awaitBarrier());
    EXPECT_EQ(plain.requestCount(), 0);
    EXPECT_EQ(server.requestCount(kTop1OrderControllerCheck), 1);
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(505));
}

// Covers the scrolling around an edited field, then what is left after the view has been dropped
// and built again. Stores, discount and services survive; the entries and the kind of paper start
// afresh.
TEST_F(Top1OrderControllerTest, AnEditedFieldComesUpAndAMemoryWarningKeepsTheChoices)
{
    server.route(kTop1OrderControllerCheck, LoopbackResponse::json(R"({"success":true,"data":{"m":true,"p":520}})"));
    Top1OrderController* form = shown({.discount = true, .services = true, .ownReturn = true});
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, 1));
    dismissAlerts();
    Top1Order_Input* input = form->inputView();
    form->keyboardToolBarDidShow(form->keyboardHelper(), nullptr, 260, input->txfEmail);
    TestSupport::spin(400);
    EXPECT_TRUE(form->isHeaderHide());
    // The field is brought to 20 points below the top of the visible area, measured in the
    // coordinates of the scrolled content.
    EXPECT_DOUBLE_EQ(form->scrollView()->contentOffset().y(),
        input->txfEmail->mapTo(form->scrollView()->contentView(), QPoint(0, 0)).y() - 20);
    // An offset far past the end, which hiding the keyboard must pull back to the last full screen
    // of content.
    form->scrollView()->setContentOffset(QPointF(0, 5000), false);
    form->keyboardToolbarDidHide(form->keyboardHelper(), nullptr, 0, input->txfEmail);
    EXPECT_LE(form->scrollView()->contentOffset().y(),
        form->scrollView()->contentSize().height() - form->scrollView()->height());

    form->didChooseReturnStore(form->returnStore());
    pick(form->discountPicker(), 0);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerCheck, 2));
    form->vasItems().first()->btnCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    pick(form->papersPicker(), 2);
    const auto rent = form->rentStore();
    // The form has to be covered by another screen for the memory warning to drop its view.
    navigation->pushViewController(new UIViewController, false);
    form->didReceiveMemoryWarning();
    EXPECT_FALSE(form->isViewLoaded());
    EXPECT_TRUE(form->papersType().isEmpty());
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(server.awaitBarrier());
    // Building the view again must not repeat the check made at load, although this quote has its
    // own return stores: one check at load and one for the discount make 2.
    EXPECT_EQ(server.requestCount(kTop1OrderControllerCheck), 2);
    EXPECT_EQ(form->rentStore(), rent);
    EXPECT_FALSE(form->shouldUseDiscount());
    EXPECT_EQ(form->btnDiscChoose()->titleForState(UIControlStateNormal), QStringLiteral("不使用优惠"));
    EXPECT_TRUE(form->vasItems().first()->isChecked());
    // Row 2 had been picked, but the rebuilt view is back at the first kind, 43.
    EXPECT_EQ(form->papersType(), QStringLiteral("43"));
    EXPECT_TRUE(form->inputView()->obtainName().isEmpty());
}

// The view dropped while the order is on its way takes the submission with it: the form is not
// left dead, and since the order may have been booked the next book asks first.
TEST_F(Top1OrderControllerTest, AViewDroppedDuringTheSubmissionLeavesTheFormLiveAndAsking)
{
    Top1OrderController* form = shown({});
    fill(form->inputView());
    // The answer never comes, so the submission is still running when the view goes away.
    server.route(kTop1OrderControllerSave, LoopbackResponse::hanging());
    book(form);
    ASSERT_TRUE(waitForRequests(kTop1OrderControllerSave, 1));
    navigation->pushViewController(new UIViewController, false);
    form->didReceiveMemoryWarning();
    ASSERT_FALSE(form->isViewLoaded());
    EXPECT_FALSE(form->isSubmitting());
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->inputView() != nullptr; }, 5000));
    // The rebuilt view has empty entries, and without filling them the booking would stop at the
    // entry check and never reach the question.
    fill(form->inputView());

    server.route(kTop1OrderControllerSave, kBooked);
    book(form);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }, 5000));
    // This is the send-again question, not the retry alert of a refused connection, where the
    // order is known not to have left.
    EXPECT_EQ(alert()->tag(), SubmissionOutcome::kSendAgainAlertTag);
    tap(SubmissionOutcome::kSendAgain);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<Top1OrderDetallsController*>(navigation->topViewController()) != nullptr; }, 5000));
    // One save before the view was dropped and one after the question was answered; asking sent
    // nothing by itself.
    EXPECT_EQ(server.requestCount(kTop1OrderControllerSave), 2);
}
