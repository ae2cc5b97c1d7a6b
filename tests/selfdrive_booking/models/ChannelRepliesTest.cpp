/*
 * Hands reply bodies straight to parseReply of the Top1 and Avis models, with no network between,
 * and reads the outcome through their getters. A reply with success true gives 0; in the Top1
 * price check, the rental check and the lists, a refusal or an unparsable body gives 1. The
 * submitters split this further: 2 for a refusal that names another price, -1 where the body
 * cannot tell whether an order exists. Several tests feed one model a series of replies, since
 * what survives from earlier ones is part of what they check, so the order of those calls matters.
 */
#include "core/foundation/Amount.h"
#include "selfdrive_booking/models/AvisCheckPrice.h"
#include "selfdrive_booking/models/AvisSubmitter.h"
#include "selfdrive_booking/models/AvisVASList.h"
#include "selfdrive_booking/models/Top1CheckFirstRent.h"
#include "selfdrive_booking/models/Top1CheckPrice.h"
#include "selfdrive_booking/models/Top1DiscountList.h"
#include "selfdrive_booking/models/Top1Submitter.h"
#include "selfdrive_booking/models/Top1VASList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
// Expected from the submitters together with result -1, where neither a booking nor a refusal can
// be read from the body.
const QString kChannelRepliesUnreadable = QStringLiteral("不能正确地解析返回的数据");
// Takes the place of a refusal's own text when the reply has none. Outside the submitters it also
// answers a body that is not JSON.
const QString kChannelRepliesFallback = QStringLiteral("抱歉，返回数据异常！");
// parseReply gets the body alone, so this page has to be recognised by its failing to parse as
// JSON, not by a status code.
const QByteArray kHtml = "<html><body>502 Bad Gateway</body></html>";
} // namespace

// Message and hasPrice belong to the latest reply, while price and correct last until an accepted
// reply brings a data object. A refusal changes neither, even when its data holds other values:
// the "refused" row sends m false and p 5, yet true and 298.5 stay.
TEST(ChannelRepliesTest, APriceCheckKeepsItsTextAndTheLastPriceWhenAReplyNamesNone)
{
    struct Case {
        const char* name;
        QByteArray body;
        int result;
        QString message;
        double price;
        bool correct;
        // True only when an accepted reply names p. It tells a fresh price from a kept one, which
        // price() alone cannot: after "no data keeps" the price is still 298.5 but this is false.
        bool hasPrice;
    };
    // In order: each reply finds what the earlier ones left.
    const Case cases[] = {
        {"no data on a new model", R"({"success":true,"text":"好"})", 0, "好", 0, false, false},
        {"confirmed", R"({"success":true,"text":"价格已更新","data":{"m":true,"p":298.5}})", 0, "价格已更新", 298.5,
            true, true},
        {"no data keeps", R"({"success":true})", 0, QString(), 298.5, true, false},
        {"data a list", R"({"success":true,"data":[1,2]})", 0, QString(), 298.5, true, false},
        {"data null", R"({"success":true,"data":null})", 0, QString(), 298.5, true, false},
        {"refused", R"({"success":false,"text":"门店已关闭","data":{"m":false,"p":5}})", 1, "门店已关闭", 298.5, true,
            false},
        {"success null", R"({"success":null,"data":{"p":7}})", 1, kChannelRepliesFallback, 298.5, true, false},
        {"HTML 502", kHtml, 1, kChannelRepliesFallback, 298.5, true, false},
        {"truncated", R"({"success":true,"data":{"p":3)", 1, kChannelRepliesFallback, 298.5, true, false},
        {"data without p", R"({"success":true,"data":{"m":false}})", 0, QString(), 0, false, false},
    };
    // Declared outside the loop on purpose: the 298.5 read in the "confirmed" row must outlive the
    // seven replies after it. The last row then has a data object without p, which counts as news
    // and resets the price to 0.
    Top1CheckPrice model;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.parseReply(c.body), c.result);
        EXPECT_EQ(model.success(), c.result == 0);
        EXPECT_EQ(model.message(), c.message);
        EXPECT_EQ(model.price(), Amount::fromYuan(c.price));
        EXPECT_EQ(model.correct(), c.correct);
        EXPECT_EQ(model.hasPrice(), c.hasPrice);
    }
}

// Here correct() is an amount taken from m, not a flag as in the Top1 check, so whether the price
// changed is found by comparing it with price().
TEST(ChannelRepliesTest, AvisComparesItsListFigureWithThePrice)
{
    AvisCheckPrice model;
    EXPECT_EQ(model.parseReply(R"({"success":true,"data":{"m":299,"p":299}})"), 0);
    EXPECT_EQ(model.correct(), Amount::fromYuan(299));
    EXPECT_EQ(model.price(), Amount::fromYuan(299));
    // A changed price is still an accepted reply: 299 against 318 gives result 0, and the text
    // explains the change. Code that looks at the result alone would miss it.
    EXPECT_EQ(model.parseReply(R"({"success":true,"text":"价格有变","data":{"m":299,"p":318}})"), 0);
    EXPECT_EQ(model.correct(), Amount::fromYuan(299));
    EXPECT_EQ(model.price(), Amount::fromYuan(318));
    EXPECT_EQ(model.message(), QStringLiteral("价格有变"));
}

// The discount needs both an accepted reply and m true. Missing data is no error, so the result is
// 0, but it grants nothing.
TEST(ChannelRepliesTest, TheFirstRentalCheckGrantsOnlyWhatTheReplySays)
{
    const struct {
        const char* name;
        QByteArray body;
        int result;
        bool isFirstRent;
        QString message;
    } cases[] = {
        {"granted", R"({"success":true,"data":{"m":true}})", 0, true, QString()},
        {"not granted", R"({"success":true,"data":{"m":false}})", 0, false, QString()},
        {"no data", R"({"success":true})", 0, false, QString()},
        {"refused", R"({"success":false,"text":"优惠无效"})", 1, false, QStringLiteral("优惠无效")},
        {"refused without text", R"({"success":false})", 1, false, kChannelRepliesFallback},
        {"HTML", kHtml, 1, false, kChannelRepliesFallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each row, so that the grant in the first row cannot carry over and hide
        // a wrong answer in a later one.
        Top1CheckFirstRent model;
        EXPECT_EQ(model.parseReply(c.body), c.result);
        EXPECT_EQ(model.isFirstRent(), c.isFirstRent);
        EXPECT_EQ(model.message(), c.message);
    }
}

// A reply that does not say whether the order was made leaves the outcome unknown, so that the
// form looks the order up instead of offering to book again.
TEST(ChannelRepliesTest, ASubmissionBooksOnlyWithANumberAndAsksAgainOnlyForAnotherPrice)
{
    struct Case {
        const char* name;
        QByteArray body;
        // 0 is booked, 1 refused, 2 refused because the price is now another, and -1 undecided.
        // Only a success of true or false decides; null or a missing key gives -1.
        int result;
        QString message;
        // Taken only from a reply that reports success: the "success null" row carries an sn of X
        // and still leaves this empty. Empty beside result 0 means booked with no number given.
        QString orderNo;
        // None where the reply names no price.
        std::optional<double> price;
        // Goes with result -1 in these rows. A clear refusal leaves it false, since then it is
        // known that no order was made.
        bool unknown;
    };
    // Three refusals show when 2 is given. With m false and p 350 the result is 2 and the message
    // stays empty; with m true the same 350 gives 1, as the price was not the reason; with p 0 it
    // is 1 again, because 0 is not a price to offer.
    const Case cases[] = {
        {"booked", R"({"success":true,"data":{"sn":"131105100001"}})", 0, QString(), "131105100001", std::nullopt,
            false},
        // Booked without its number: the submission path looks the order up.
        {"no number", R"({"success":true,"data":{}})", 0, QString(), QString(), std::nullopt, false},
        {"empty number", R"({"success":true,"data":{"sn":""}})", 0, QString(), QString(), std::nullopt, false},
        {"data a list", R"({"success":true,"data":["sn"]})", 0, QString(), QString(), std::nullopt, false},
        {"price changed", R"({"success":false,"data":{"m":false,"p":350}})", 2, QString(), QString(), 350, false},
        {"price right", R"({"success":false,"text":"库存不足","data":{"m":true,"p":350}})", 1, "库存不足", QString(),
            350, false},
        {"price 0", R"({"success":false,"data":{"m":false,"p":0}})", 1, kChannelRepliesFallback, QString(), 0, false},
        {"no data", R"({"success":false,"text":"失败"})", 1, "失败", QString(), std::nullopt, false},
        {"success null", R"({"success":null,"data":{"sn":"X"}})", -1, kChannelRepliesUnreadable, QString(),
            std::nullopt, true},
        {"no success", R"({"text":"ok","data":{"sn":"X"}})", -1, kChannelRepliesUnreadable, QString(), std::nullopt,
            true},
        {"HTML 502", kHtml, -1, kChannelRepliesUnreadable, QString(), std::nullopt, true},
        {"truncated", R"({"success":true,"data":{"sn":"1)", -1, kChannelRepliesUnreadable, QString(), std::nullopt,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Top1Submitter top1;
        AvisSubmitter avis;
        // Both submitters must read the same bodies alike, so they are driven through their shared
        // base. The casts give the braced list one element type; with two different pointer types
        // the loop could not deduce it.
        for (ChannelSubmitter* model : {static_cast<ChannelSubmitter*>(&top1), static_cast<ChannelSubmitter*>(&avis)}) {
            EXPECT_EQ(model->parseReply(c.body), c.result);
            EXPECT_EQ(model->success(), c.result == 0);
            EXPECT_EQ(model->message(), c.message);
            EXPECT_EQ(model->orderNo(), c.orderNo);
            // A price of 0 and no price are different answers: the "price 0" row expects an
            // optional holding 0, the "no data" row an empty one.
            EXPECT_EQ(model->price(), c.price ? std::optional(Amount::fromYuan(*c.price)) : std::nullopt);
            EXPECT_EQ(model->isOutcomeUnknown(), c.unknown);
        }
    }
    AvisSubmitter avis;
    EXPECT_EQ(avis.parseReply(R"({"success":false,"data":{"m":false,"p":420}})"), 2);
}

TEST(ChannelRepliesTest, Top1ListsRestoreLineBreaksAndAppendEachReply)
{
    Top1VASList vases;
    // An ordinary literal, not a raw one, so that \r\n reaches the parser as real control
    // characters, which strict JSON forbids inside a string. The entries 5 and null are not
    // objects and are skipped, leaving two services.
    EXPECT_EQ(vases.parseReply("{\"success\":true,\"data\":[{\"id\":\"7\",\"n\":\"GPS\",\"i\":\"第一行\r\n第二行\","
                               "\"p\":30,\"d\":1},5,null,{\"id\":8,\"n\":\"儿童座椅\",\"p\":50.5,\"d\":0}]}"),
        0);
    // Adds to the list instead of replacing it: two services, then one, then none from the empty
    // list make the 3 asserted below.
    EXPECT_EQ(vases.parseReply(R"({"success":true,"data":[{"id":"9","n":"雪链","p":20,"d":1}]})"), 0);
    EXPECT_EQ(vases.parseReply(R"({"success":true,"data":[]})"), 0);
    // Asserted, not just expected, because the lines below dereference the entries at 0 to 2.
    ASSERT_EQ(vases.count(), 3);
    // The \r\n sent comes back as a single \n.
    EXPECT_EQ(vases.obtainVASAtIndex(0)->detail(), QStringLiteral("第一行\n第二行"));
    EXPECT_TRUE(vases.obtainVASAtIndex(0)->isEveryday());
    // The id was sent as the number 8, while the first service had the text "7"; both forms end up
    // as text.
    EXPECT_EQ(vases.obtainVASAtIndex(1)->vasID(), QStringLiteral("8"));
    EXPECT_EQ(vases.obtainVASAtIndex(1)->price(), Amount::fromYuan(50.5f));
    EXPECT_FALSE(vases.obtainVASAtIndex(1)->isEveryday());
    // One past the last entry gives null, so a caller has to test the result before using it.
    EXPECT_EQ(vases.obtainVASAtIndex(3), nullptr);
    EXPECT_TRUE(vases.obtainVASAtIndex(2)->description().contains(QStringLiteral("title=雪链")));
    EXPECT_EQ(vases.parseReply(R"({"success":false,"text":"暂无"})"), 1);
    EXPECT_EQ(vases.message(), QStringLiteral("暂无"));
    // A refusal sets the message but leaves the services already listed.
    EXPECT_EQ(vases.count(), 3);

    Top1DiscountList discounts;
    const QByteArray one = "{\"success\":true,\"data\":[{\"id\":\"121\",\"st\":\"2013-01-01\",\"et\":\"2013-12-31\","
                           "\"t\":\"首租优惠\",\"o\":\"立减\",\"d\":\"首次\n租车\",\"u\":\"http://x\"}]}";
    EXPECT_EQ(discounts.parseReply(one), 0);
    // The same reply a second time is appended too. Entries are not merged by id, so 121 is listed
    // twice, as two separate objects.
    EXPECT_EQ(discounts.parseReply(one), 0);
    ASSERT_EQ(discounts.count(), 2);
    EXPECT_NE(discounts.obtainDiscountAtIndex(0), discounts.obtainDiscountAtIndex(1));
    const auto discount = discounts.obtainDiscountAtIndex(1);
    EXPECT_EQ(discount->detail(), QStringLiteral("首次\n租车"));
    EXPECT_EQ(discount->link(), QStringLiteral("http://x"));
    EXPECT_EQ(discount->overview(), QStringLiteral("立减"));
    EXPECT_EQ(discount->endTime(), QStringLiteral("2013-12-31"));
    // A body without a readable success counts as a refusal for a list, unlike for a submitter,
    // and the two entries stay.
    for (const QByteArray& bad : {kHtml, QByteArray(R"({"success":null})"), QByteArray(R"({"success":true,"data":{)")})
        EXPECT_EQ(discounts.parseReply(bad), 1);
    EXPECT_EQ(discounts.count(), 2);
}

// The text form lists every declared property, the price as the figure alone where the float
// stood: after isEveryday.
TEST(ChannelRepliesTest, AServiceTextFormListsItsPriceAsTheFigure)
{
    // The price is a piece of JSON, pasted into the body as it stands. The escaped quotes
    // therefore matter: 30 arrives as a number, "12345.67" as a string, and both must print as
    // plain figures. "abc" cannot be read and prints as the unconfirmed text.
    const struct {
        const char* price;
        const char* figure;
    } cases[] = {{"30", "30"}, {"50.5", "50.5"}, {"0", "0"}, {"\"12345.67\"", "12345.67"}, {"\"abc\"", "价格待确认"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        const QByteArray price(c.price);
        Top1VASList top1;
        ASSERT_EQ(
            top1.parseReply(R"({"success":true,"data":[{"id":"9","n":"雪链","i":"冬季","p":)" + price + R"(,"d":1}]})"),
            0);
        // The whole text is compared, so adding, renaming or moving a property changes the
        // expected string. Flags print as 1 or 0.
        EXPECT_EQ(top1.obtainVASAtIndex(0)->description(),
            QStringLiteral("Top1VAS: {\nvasID=9,title=雪链,detail=冬季,isEveryday=1,price=%1\n}").arg(c.figure));
        // Avis uses other keys for the same things: i for the id, intr for the detail and pd for
        // the daily flag. Its isChoice and type follow the price, so the figure stands mid-line
        // here.
        AvisVASList avis;
        ASSERT_EQ(avis.parseReply(R"({"success":true,"data":[{"i":"2","n":"GPS","intr":"导航","p":)" + price
                      + R"(,"pd":0,"ir":1,"t":"check"}]})"),
            0);
        EXPECT_EQ(avis.obtainVASAtIndex(0)->description(),
            QStringLiteral("AvisVAS: {\nvasID=2,title=GPS,detail=导航,isEveryday=0,price=%1,isChoice=1,type=check\n}")
                .arg(c.figure));
    }
}

TEST(ChannelRepliesTest, AnAvisListReplacesItsServicesOnlyWithANonEmptyList)
{
    AvisVASList model;
    const QByteArray three = R"({"success":true,"data":[
        {"i":"1","n":"基本保险","intr":"已含","p":50,"pd":1,"ir":1,"t":"check"},
        {"i":"2","n":"GPS","intr":"导航","p":20,"pd":1,"ir":0,"t":"check"},
        {"i":"3","n":"航班号","intr":"接机","p":0,"pd":0,"ir":0,"t":"text"}]})";
    EXPECT_EQ(model.parseReply(three), 0);
    ASSERT_EQ(model.count(), 3);
    // Kept to compare identity later: a reply that brings no services must leave the same object
    // in place, not an equal copy.
    const auto first = model.obtainVASAtIndex(0);
    EXPECT_TRUE(first->isChoice());
    EXPECT_TRUE(first->isEveryday());
    EXPECT_EQ(first->type(), QStringLiteral("check"));
    EXPECT_EQ(model.obtainVASAtIndex(2)->detail(), QStringLiteral("接机"));
    EXPECT_FALSE(model.obtainVASAtIndex(2)->isEveryday());

    // The last of these is a list with entries, but none is an object, so it counts as empty. All
    // three are accepted with 0 and still replace nothing.
    for (const QByteArray& keeps : {QByteArray(R"({"success":true,"data":[]})"), QByteArray(R"({"success":true})"),
             QByteArray(R"({"success":true,"data":[3,"x"]})")}) {
        EXPECT_EQ(model.parseReply(keeps), 0);
        EXPECT_EQ(model.count(), 3);
        EXPECT_EQ(model.obtainVASAtIndex(0), first);
    }
    // One usable service is enough to replace the whole list, so the count falls from 3 to 1 and
    // the GPS price is now 25, not 20.
    EXPECT_EQ(model.parseReply(R"({"success":true,"data":[{"i":"2","n":"GPS","p":25,"pd":1,"t":"check"}]})"), 0);
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(model.obtainVASAtIndex(0)->price(), Amount::fromYuan(25));
    EXPECT_EQ(model.parseReply(R"({"success":false,"text":"暂无服务"})"), 1);
    EXPECT_EQ(model.message(), QStringLiteral("暂无服务"));
    for (const QByteArray& wordless : {QByteArray(R"({"success":false})"), kHtml}) {
        EXPECT_EQ(model.parseReply(wordless), 1);
        EXPECT_EQ(model.message(), kChannelRepliesFallback);
    }
    EXPECT_EQ(model.count(), 1);
}

// A price a channel names but that cannot be read is unreadable, never 0: the form shows it as
// unconfirmed and books nothing on it. A price that is there asks again; none named keeps.
TEST(ChannelRepliesTest, AnUnreadablePriceIsNeverReadAsFree)
{
    // Each is a JSON value pasted in after p: text that is no number, a negative, a number far too
    // large for a price, and a list.
    for (const char* spoiled : {R"("NaN")", "-546", "1e308", R"("abc")", "[1]"}) {
        SCOPED_TRACE(spoiled);
        Top1CheckPrice check;
        EXPECT_EQ(check.parseReply(QByteArray(R"({"success":true,"data":{"m":false,"p":)") + spoiled + "}}"), 0);
        // True although the figure is useless: p was named, so the kept price must not be taken as
        // still valid.
        EXPECT_TRUE(check.hasPrice());
        EXPECT_TRUE(!check.price().isReadable());
        AvisSubmitter submitter;
        // An unreadable p gives 2, where a p of 0 gives 1 in the submission test above. The
        // customer is asked again instead of being told of a plain refusal.
        EXPECT_EQ(submitter.parseReply(QByteArray(R"({"success":false,"data":{"m":false,"p":)") + spoiled + "}}"), 2);
        // The optional is filled but holds an unreadable amount, so callers need both tests:
        // has_value first, then isReadable.
        ASSERT_TRUE(submitter.price().has_value());
        EXPECT_TRUE(!submitter.price()->isReadable());
    }
    AvisCheckPrice avis;
    // The number 299.9 and the text "299.90" must give equal amounts, or a mere difference in
    // writing would look like a changed price.
    EXPECT_EQ(avis.parseReply(R"({"success":true,"data":{"m":299.9,"p":"299.90"}})"), 0);
    EXPECT_EQ(avis.correct(), avis.price());
    EXPECT_EQ(avis.parseReply(R"({"success":true,"data":{"m":"abc","p":299.9}})"), 0);
    EXPECT_FALSE(avis.correct().isReadable());
}
