/*
 * Checks both directions of the pay setting: the query pairs it sends and the values it reads from
 * a reply. The reading tests pass JSON straight to parseReply, while the request and failure tests
 * load through the loopback server and look at the recorded request or the delegate's answer. One
 * setting can take several replies, and much here is about what survives from one to the next:
 * some fields are reset by a later reply, others kept, and the customer's choices stay on their
 * records. Tests that need a clean reading therefore start with a new setting.
 */
#include "selfdrive_booking/models/VelmoraPaySetting.h"

#include "VelmoraModelTest.h"

#include <cmath>

namespace
{
const QString kVelmoraPaySettingPath = QStringLiteral("/Interface/Velmora/GetPaySetting.php");
const QString kBasePath = QStringLiteral("/Interface/Velmora/GetSelfdriveSetting.php");

class VelmoraPaySettingTest : public VelmoraModelTest
{
protected:
    // Takes the base getter type so that the same values serve the base request and the pay
    // setting. The self-drive ID is left unset on purpose, as the base request test depends on it
    // missing.
    void fill(VelmoraSettingGetter& setting, int serviceType = 3)
    {
        setting.setSupplierID(12);
        setting.setServiceType(serviceType);
        setting.setLease(2.9);
        setting.setRentDate(QStringLiteral("2013-05-01 10:00"));
        setting.setReturnDate(QStringLiteral("2013-05-04 10:00"));
    }
    // A fresh setting's reading of one successful reply's "data".
    void parseData(VelmoraPaySetting& setting, const QByteArray& data)
    {
        // Wraps the given text as the "data" of a successful reply, so it must be a complete JSON
        // value. The expected 0 is the result for a reply that was read and not refused.
        EXPECT_EQ(setting.parseReply(R"({"success":true,"data":)" + data + "}"), 0);
    }
    VelmoraPaySetting setting;
};
} // namespace

TEST_F(VelmoraPaySettingTest, SendsItsPairsAndTheOwnersOnEveryLoad)
{
    fill(setting);
    // Pairs put into parameters() by the owner are sent beside the setting's own ones.
    setting.parameters().insert(QStringLiteral("car"), QStringLiteral("77"));
    setting.parameters().insert(QStringLiteral("ri"), QStringLiteral("s1"));
    run(setting, kVelmoraPaySettingPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    EXPECT_TRUE(commonFirst());
    // The lease of 2.9 goes out as "ls=2", cut and not rounded. No self-drive ID is set, yet the
    // pairs for type, lease and dates are all there, unlike in the base request tested below.
    EXPECT_EQ(ownPairs(),
        QSet<QString>({"c=12", "t=3", "ls=2", "rt=2013-05-01 10:00", "ret=2013-05-04 10:00", "car=77", "ri=s1"}));

    // The owner's pairs stay between loads: "car" is not inserted again and is still sent, while
    // inserting "ri" under the same key replaces its value.
    setting.parameters().insert(QStringLiteral("ri"), QStringLiteral("s2"));
    setting.parameters().insert(QStringLiteral("rei"), QStringLiteral("s3"));
    run(setting, kVelmoraPaySettingPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    EXPECT_TRUE(ownPairs().contains(QStringLiteral("car=77")));
    EXPECT_TRUE(ownPairs().contains(QStringLiteral("ri=s2")));
    EXPECT_TRUE(ownPairs().contains(QStringLiteral("rei=s3")));

    VelmoraPaySetting other;
    // With service type 5 the lease is left out of the query, although fill() sets it just as for
    // type 3.
    fill(other, 5);
    run(other, kVelmoraPaySettingPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    EXPECT_FALSE(server.lastRequest().hasQueryKey(QStringLiteral("ls")));
}

TEST_F(VelmoraPaySettingTest, TheBaseRequestEndsAtTheFirstMissingValue)
{
    VelmoraSettingGetter base;
    fill(base);
    run(base, kBasePath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    // The base request adds its pairs in a fixed order and stops at the first value that is
    // missing. The self-drive ID comes second, so without it only "c" is sent, even though type,
    // lease and dates are set.
    EXPECT_EQ(ownPairs(), QSet<QString>({"c=12"}));

    base.setSelfDriveID(QStringLiteral("q1"));
    // The return date is last in that order, so leaving it null costs only its own pair.
    base.setReturnDate(QString());
    run(base, kBasePath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    EXPECT_EQ(ownPairs(), QSet<QString>({"c=12", "l=q1", "t=3", "ls=2", "rt=2013-05-01 10:00"}));
}

TEST_F(VelmoraPaySettingTest, ReadsEachKeyAsItsReaderSays)
{
    struct Case {
        const char* name;
        QByteArray data;
        std::function<void(const VelmoraPaySetting&)> check;
    };
    // "pol" picks pay method 1 when true and 2 otherwise. The sub method adds up flags, 1 for
    // "cpd" and 2 for "cpf", so both together give 3.
    const Case cases[] = {
        {"pol absent", "{}", [](const VelmoraPaySetting& s) { EXPECT_EQ(s.payMethod(), 2); }},
        {"pol true", R"({"pol":true})", [](const VelmoraPaySetting& s) { EXPECT_EQ(s.payMethod(), 1); }},
        {"cpf only", R"({"cpd":false,"cpf":true})",
            [](const VelmoraPaySetting& s) { EXPECT_EQ(s.subPayMethod(), 2u); }},
        {"both parts", R"({"cpd":true,"cpf":true})",
            [](const VelmoraPaySetting& s) { EXPECT_EQ(s.subPayMethod(), 3u); }},
        // Kept to the fen by the reading rule; anything else is no price, not a free one.
        {"amounts", R"({"pf":3000,"pd":600,"ps":2400.9})",
            [](const VelmoraPaySetting& s) {
                // pricesReadable() needs a full price above 0. The deposit counts only when "cpd"
                // offers it: in the cases below "NaN" or 0 with "cpd" true fails, while "abc" with
                // "cpd" false passes.
                EXPECT_EQ(s.full(), Amount::fromYuan(3000));
                EXPECT_EQ(s.subscription(), Amount::fromYuan(600));
                EXPECT_EQ(s.balance(), Amount::fromYuan(2400.9));
                EXPECT_TRUE(s.pricesReadable());
            }},
        {"unreadable full", R"({"pol":true,"pf":-546,"pd":1,"ps":2})",
            [](const VelmoraPaySetting& s) { EXPECT_FALSE(s.pricesReadable()); }},
        {"no full", R"({"pd":1,"ps":2})", [](const VelmoraPaySetting& s) { EXPECT_FALSE(s.pricesReadable()); }},
        {"a full price of 0", R"({"pol":true,"pf":0,"pd":0,"ps":0})",
            [](const VelmoraPaySetting& s) { EXPECT_FALSE(s.pricesReadable()); }},
        {"a deposit of 0 offered", R"({"pol":true,"cpd":true,"pf":600,"pd":0,"ps":600})",
            [](const VelmoraPaySetting& s) { EXPECT_FALSE(s.pricesReadable()); }},
        {"unreadable deposit offered", R"({"pol":true,"cpd":true,"pf":600,"pd":"NaN","ps":420})",
            [](const VelmoraPaySetting& s) { EXPECT_FALSE(s.pricesReadable()); }},
        {"deposit not offered", R"({"pol":true,"cpd":false,"cpf":true,"pf":600,"pd":"abc"})",
            [](const VelmoraPaySetting& s) { EXPECT_TRUE(s.pricesReadable()); }},
        {"empty vas", R"({"vas":[]})", [](const VelmoraPaySetting& s) { EXPECT_TRUE(s.vases().isEmpty()); }},
        {"empty tip", R"({"tip":[]})", [](const VelmoraPaySetting& s) { EXPECT_TRUE(s.tips().isEmpty()); }},
        {"tips restored", R"({"tip":["a[LEK]b","c"],"note":["n"]})",
            [](const VelmoraPaySetting& s) {
                // The marker [LEK] in a reply's text stands for a line break and is turned into
                // one while reading.
                EXPECT_EQ(s.tips(), QStringList({"a\nb", "c"}));
                EXPECT_EQ(s.notes(), QStringList({"n"}));
            }},
        {"vas element",
            R"({"vas":[{"i":"12","n":"儿童座椅","p":35.8,"t":"select","id":true,"tip":"t1","tip_1":"t2","opt":[1,2,3,4]}]})",
            [](const VelmoraPaySetting& s) {
                // The assertion guards the index below. It leaves only this lambda, so the
                // remaining cases still run.
                ASSERT_EQ(s.vases().size(), 1);
                const VelmoraVas& v = *s.vases()[0];
                // "i" is the number, accepted as text, whereas "id" is the flag for a price per
                // day; the two keys are easily confused.
                EXPECT_EQ(v.ID(), 12);
                EXPECT_EQ(v.name(), QStringLiteral("儿童座椅"));
                EXPECT_EQ(v.unitPrice(), Amount::fromYuan(35.8));
                EXPECT_EQ(v.type(), QStringLiteral("select"));
                EXPECT_TRUE(v.isDayUnit());
                EXPECT_EQ(v.tip1(), QStringLiteral("t1"));
                EXPECT_EQ(v.tip2(), QStringLiteral("t2"));
                // The count is the length of the "opt" list, here four entries.
                EXPECT_EQ(v.count(), 4);
            }},
        {"odd vas", R"({"vas":[7,{"opt":{"a":1},"n":["x"]}]})",
            [](const VelmoraPaySetting& s) {
                // An element that is not an object still takes its place in the list, as a record
                // with ID 0. An "opt" that is not a list counts as 0, and a name that is not text
                // is null.
                ASSERT_EQ(s.vases().size(), 2);
                EXPECT_EQ(s.vases()[0]->ID(), 0);
                EXPECT_EQ(s.vases()[1]->count(), 0);
                EXPECT_TRUE(s.vases()[1]->name().isNull());
            }},
        {"vas an object", R"({"vas":{"i":1}})", [](const VelmoraPaySetting& s) { EXPECT_TRUE(s.vases().isEmpty()); }},
        {"inv text", R"({"inv":"6","cr":true})",
            [](const VelmoraPaySetting& s) {
                EXPECT_EQ(s.invoiceRate(), 6);
                EXPECT_TRUE(s.shouldUseCreditCard());
            }},
        {"prompts", R"({"ots":{"user":"请带[LEK]证件"},"da":"驾照[LEK]有效","pa":5})",
            [](const VelmoraPaySetting& s) {
                EXPECT_EQ(s.userPrompt(), QStringLiteral("请带\n证件"));
                // Only the user prompt has its marker replaced; the licence text keeps [LEK] as it
                // came. The number 5 under "pa" is read as the text "5".
                EXPECT_EQ(s.textForDriversLicense(), QStringLiteral("驾照[LEK]有效"));
                EXPECT_EQ(s.textForIDOutdate(), QStringLiteral("5"));
            }},
        {"household", R"({"pp":true})",
            [](const VelmoraPaySetting& s) {
                EXPECT_EQ(
                    s.textForHouseholdWithCityName(QStringLiteral("上海")), QStringLiteral("户籍所在地是否为上海？"));
            }},
        {"no household", R"({"pp":false})",
            [](const VelmoraPaySetting& s) {
                EXPECT_TRUE(s.textForHouseholdWithCityName(QStringLiteral("上海")).isNull());
            }},
        {"spares", R"({"fro":[{"k":"a","t":"chk","m":"同级","m2":"h"},{"k":"b","t":"num","m":"升级"},{"k":"c"}]})",
            [](const VelmoraPaySetting& s) {
                ASSERT_EQ(s.spares().size(), 3);
                // With nothing selected both are null. Once the second and third options are
                // selected, key and text come from the second, the earlier one in the list.
                EXPECT_TRUE(s.keyForSpare().isNull());
                EXPECT_TRUE(s.textForSpare().isNull());
                s.spares()[1]->setSelected(true);
                s.spares()[1]->setText(QStringLiteral("2"));
                s.spares()[2]->setSelected(true);
                EXPECT_EQ(s.keyForSpare(), QStringLiteral("b"));
                EXPECT_EQ(s.textForSpare(), QStringLiteral("2"));
                EXPECT_EQ(s.spares()[0]->hint(), QStringLiteral("h"));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new setting for each case, because a used one would keep lists and flags from earlier
        // replies.
        VelmoraPaySetting fresh;
        parseData(fresh, c.data);
        c.check(fresh);
    }
}

TEST_F(VelmoraPaySettingTest, ALaterReplyKeepsWhatItDoesNotMention)
{
    parseData(
        setting, R"({"vas":[{"i":1}],"fro":[{"k":"a"}],"cpd":true,"pp":true,"tip":["t"],"inv":6,"pol":true,"pf":300})");
    parseData(setting, R"({"fro":[],"cpd":false,"tip":["u"]})");
    // Kept from the first reply: the services, because "vas" is absent, and the options, because
    // an empty "fro" does not clear them. The deposit flag stays too, as "cpd" false does not take
    // it away, and so does the household question.
    EXPECT_EQ(setting.vases().size(), 1);
    EXPECT_EQ(setting.spares().size(), 1);
    EXPECT_EQ(setting.subPayMethod(), 1u);
    EXPECT_FALSE(setting.textForHousehold().isNull());
    EXPECT_EQ(setting.tips(), QStringList({"u"}));
    // These are set again by each reply that has "data". Being absent from the second, the rate
    // falls back to 0, the method to 2 and the full price to unreadable.
    EXPECT_EQ(setting.invoiceRate(), 0);
    EXPECT_EQ(setting.payMethod(), 2);
    EXPECT_TRUE(!setting.full().isReadable()) << "an absent full price is none, not 0";

    // Without "data" the pay fields stay.
    parseData(setting, R"({"pol":true,"pf":300})");
    EXPECT_EQ(setting.parseReply(R"({"success":true})"), 0);
    EXPECT_EQ(setting.full(), Amount::fromYuan(300));
}

// A reload after a store change names the same services and options again, at new prices: what
// the customer ticked stays on the records the form's rows hold.
TEST_F(VelmoraPaySettingTest, AReloadKeepsTheCustomersChoicesOnTheSameRecords)
{
    parseData(setting, R"({"vas":[{"i":12,"p":20},{"i":18,"t":"text"}],"fro":[{"k":"a"},{"k":"b","t":"num"}]})");
    // These point to the records themselves, so the comparisons after the reload test identity,
    // not equal contents.
    const auto gps = setting.vases()[0];
    const auto delivery = setting.vases()[1];
    gps->setValue(1);
    delivery->setValue(1);
    delivery->setText(QStringLiteral("人民广场"));
    setting.spares()[1]->setSelected(true);
    setting.spares()[1]->setText(QStringLiteral("5101"));

    // The same services come back in another order, with a new one added and option "a" gone, so
    // records can only be matched by "i" and "k", not by position.
    parseData(setting, R"({"vas":[{"i":18,"t":"text"},{"i":12,"p":25},{"i":30}],"fro":[{"k":"b","t":"num"}]})");
    ASSERT_EQ(setting.vases().size(), 3);
    EXPECT_EQ(setting.vases()[1], gps) << "the row's record, not a copy";
    EXPECT_EQ(gps->value(), 1);
    EXPECT_EQ(gps->unitPrice(), Amount::fromYuan(25)) << "the new price is read";
    EXPECT_EQ(setting.vases()[0], delivery);
    EXPECT_EQ(delivery->text(), QStringLiteral("人民广场"));
    // A service the earlier reply did not name starts unchosen.
    EXPECT_EQ(setting.vases()[2]->value(), 0);
    EXPECT_EQ(setting.keyForSpare(), QStringLiteral("b"));
    EXPECT_EQ(setting.textForSpare(), QStringLiteral("5101"));
}

TEST_F(VelmoraPaySettingTest, LineBreaksInsideTextsAreRestoredAndThoseBetweenTokensAreLayout)
{
    // Strict JSON has no bare line break inside a string, yet the one between the two characters
    // must reach the prompt. The breaks between tokens are mere whitespace and must not disturb
    // the parsing.
    EXPECT_EQ(setting.parseReply("{\r\n  \"success\": true,\n  \"data\": {\"ots\": {\"user\": \"一\n二\"}}\n}\n"), 0);
    EXPECT_EQ(setting.userPrompt(), QStringLiteral("一\n二"));
}

TEST_F(VelmoraPaySettingTest, RefusalsAndFailuresChangeNothingElse)
{
    const QString unreadable = QStringLiteral("不能正确地解析返回的数据");
    fill(setting);
    // Gives the setting known values first; each failing reply below must leave exactly these in
    // place.
    run(setting, kVelmoraPaySettingPath,
        LoopbackResponse::json(R"({"success":true,"data":{"pol":true,"pf":300,"inv":6}})"));
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int result;
        QString message;
    };
    // An answer that is unreadable or says no gives 1 with a message: the platform's text, or a
    // default where it sent none. A connection lost without an answer gives -1.
    const Case cases[] = {
        {"not JSON", LoopbackResponse::text("Service Unavailable"), 1, unreadable},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"暂停[LEK]预订"})"), 1, "暂停\n预订"},
        {"refused silently", LoopbackResponse::json(R"({"success":false})"), 1, "抱歉，返回数据异常！"},
        {"dropped", LoopbackResponse::dropped(), -1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = run(setting, kVelmoraPaySettingPath, c.reply);
        EXPECT_EQ(answer.requestCode, 7);
        EXPECT_EQ(answer.resultCode, c.result);
        // No message is expected of a lost connection, so the setting's message is not compared
        // there.
        if (c.result != -1) {
            EXPECT_EQ(setting.message(), c.message);
        }
        EXPECT_EQ(setting.payMethod(), 1);
        EXPECT_EQ(setting.full(), Amount::fromYuan(300u));
        EXPECT_EQ(setting.invoiceRate(), 6);
    }
}
