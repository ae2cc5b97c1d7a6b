/*
 * Covers sending an order and reading what became of it. The first tests compare the whole set of
 * query pairs and the sign-in cookie the server received. The later ones feed replies to one model
 * and follow its result code, message, order number, price and whether the outcome is unknown.
 * That last flag decides if the form may offer to book again, so it must be true whenever the
 * request may have been handled without a clear answer. The last test uses a plain HTTP host,
 * where nothing may leave the device at all.
 */
#include "selfdrive_booking/models/VelmoraSubmitter.h"

#include "VelmoraModelTest.h"

#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

#include <optional>

namespace
{
const QString kVelmoraSubmitterPath = QStringLiteral("/Interface/Velmora/SaveOrder.php");
// The reply for tests that look only at the request.
const LoopbackResponse kBooked = LoopbackResponse::json(R"({"success":true,"data":{"sn":"131105100001"}})");

class VelmoraSubmitterTest : public VelmoraModelTest
{
protected:
    // Sets what every order carries. The services and the optional texts are not touched, so
    // whatever a test put there earlier remains until the test resets it.
    void fill()
    {
        model.setRentDate(QStringLiteral("2013-05-01 10:00"));
        model.setReturnDate(QStringLiteral("2013-05-04 10:00"));
        model.setServiceType(3);
        model.setVelmoraID(401);
        model.setSupplierID(12);
        model.setSelfDriveID(QStringLiteral("q1"));
        model.setRentStoreID(QStringLiteral("s1"));
        model.setReturnStoreID(QStringLiteral("s2"));
        // Empty, not null: the pair is still sent, as "it=". The two card dates below work the
        // same way.
        model.setInvoiceHeader(QString(""));
        model.setDriverSex(true);
        model.setPapersType(QStringLiteral("1"));
        model.setPapersNo(QStringLiteral("310101198001011234"));
        model.setDriverLicenseNo(QStringLiteral("310101198001011234"));
        // The space and the ampersand check the encoding: a bare "&" would end the pair, and the
        // server would not read back the full name.
        model.setDriverName(QStringLiteral("张 三&"));
        model.setDriverPhone(QStringLiteral("13800138000"));
        model.setDriverEmail(QStringLiteral("a@b.cn"));
        model.setNote(QStringLiteral("备注"));
        model.setCreditCardOutYear(QString(""));
        model.setCreditCardOutMonth(QString(""));
        model.setRequestPrice(Amount::fromYuan(300));
    }
    // The pairs expected in every order after fill(). "g=1" comes from the sex being true, and
    // "p=300" shows that a whole amount is written without decimals.
    const QSet<QString> common{"rt=2013-05-01 10:00", "ret=2013-05-04 10:00", "vlc=401", "ot=3", "ri=s1", "rei=s2",
        "li=q1", "it=", "ci=12", "cc=1", "g=1", "pty=1", "pn=310101198001011234", "dn=310101198001011234", "rn=张 三&",
        "m=13800138000", "e=a@b.cn", "ccy=", "ccm=", "rm=备注", "p=300"};
    VelmoraSubmitter model;
};
} // namespace

TEST_F(VelmoraSubmitterTest, SendsTheOptionalPairsOnlyWhenSet)
{
    struct Case {
        const char* name;
        std::function<void(VelmoraSubmitter&)> set;
        // Pairs expected on top of the common ones; "gone" lists the common ones that must no
        // longer appear.
        QSet<QString> extra;
        QStringList gone;
    };
    const Case cases[] = {
        {"nothing optional", [](VelmoraSubmitter&) {}, {}, {}},
        {"every optional text",
            [](VelmoraSubmitter& m) {
                // An optional text is sent as soon as it is not null, so the empty ones set here
                // appear as "da=" and "ft=".
                m.setPapersOutdate(QStringLiteral("是"));
                m.setDriverLicenseOutdate(QString(""));
                m.setHousehold(QStringLiteral("否"));
                m.setSpareKey(QStringLiteral("k1"));
                m.setSpareText(QString(""));
                m.setPayMethod(QStringLiteral("1"));
                m.setPayChannel(QStringLiteral("2"));
            },
            {"pa=是", "da=", "pp=否", "fo=k1", "ft=", "do=1", "paty=2"}, {}},
        {"channel chosen empty", [](VelmoraSubmitter& m) { m.setPayChannel(QString("")); }, {"paty="}, {}},
        {"no channel drops one the services carried",
            [](VelmoraSubmitter& m) {
                // The services may bring any key, even that of the payment channel. With no
                // channel set, such a pair is removed and the other service pairs remain.
                m.setVases(
                    {{QStringLiteral("paty"), QStringLiteral("9")}, {QStringLiteral("vas[12]"), QStringLiteral("2")}});
            },
            {"vas[12]=2"}, {}},
        {"a later pair wins",
            [](VelmoraSubmitter& m) {
                // The services' "p=1" meets the model's own price under the same key. The expected
                // set is unchanged, so "p=300" replaces it.
                m.setVases({{QStringLiteral("p"), QStringLiteral("1")}});
            },
            {}, {}},
        {"female, a price with decimals",
            [](VelmoraSubmitter& m) {
                m.setDriverSex(false);
                // The price goes out as "12345.67", with no thousands separator.
                m.setRequestPrice(Amount::fromYuan(12345.67));
            },
            {"g=0", "p=12345.67"}, {"g=1", "p=300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // fill() does not reset the services, so those of the previous case would be sent again
        // without this.
        model.setVases({});
        fill();
        c.set(model);
        run(model, kVelmoraSubmitterPath, kBooked);
        EXPECT_TRUE(commonFirst());
        QSet<QString> expected = common + c.extra;
        for (const QString& pair : c.gone)
            expected.remove(pair);
        // The whole set is compared, so an unexpected pair fails the case just as a missing one
        // does.
        EXPECT_EQ(ownPairs(), expected);
        // Reset the optional texts for the next case.
        model.setPapersOutdate(QString());
        model.setDriverLicenseOutdate(QString());
        model.setHousehold(QString());
        model.setSpareKey(QString());
        model.setSpareText(QString());
        model.setPayMethod(QString());
        model.setPayChannel(QString());
    }
}

TEST_F(VelmoraSubmitterTest, EncodesBracketedKeys)
{
    fill();
    model.setVases({{QStringLiteral("vas[12]"), QStringLiteral("1")}});
    run(model, kVelmoraSubmitterPath, kBooked);
    // Looks at the raw query because ownPairs() gives the keys decoded, with plain brackets, and
    // could not show the encoding.
    EXPECT_TRUE(server.lastRequest().rawQuery.contains("vas%5B12%5D=1"));
}

TEST_F(VelmoraSubmitterTest, CarriesAStoredNonEmptyRecordAsTheOneCookieOverTlsOnly)
{
    fill();
    EXPECT_TRUE(VelmoraSubmitter::loadCookie().isNull());
    run(model, kVelmoraSubmitterPath, kBooked);
    EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));

    // A record that was saved but is empty must send no cookie header, the same as having no
    // record.
    SignInRecord::saveLoginCookie(QString(""), QStringLiteral("13800138000"));
    run(model, kVelmoraSubmitterPath, kBooked);
    EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));

    SignInRecord::saveLoginCookie(QStringLiteral("a=1;b=2;"), QStringLiteral("13800138000"));
    EXPECT_EQ(VelmoraSubmitter::loadCookie(), QStringLiteral("a=1;b=2;"));
    run(model, kVelmoraSubmitterPath, kBooked);
    // The stored text travels unchanged as one header, not split at its semicolons.
    EXPECT_EQ(server.lastRequest().header("cookie"), "a=1;b=2;");
}

// A reply that does not say what became of the order leaves the outcome unknown, so the form
// looks the order up instead of offering to book again; the platform's own no stays a refusal.
TEST_F(VelmoraSubmitterTest, ReadsBookingsPriceChangesAndRefusals)
{
    const QString unreadable = QStringLiteral("不能正确地解析返回的数据");
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        int result;
        QString message;
        QString orderNo;
        // None before a reply named one.
        std::optional<double> price;
        // True where the reply does not say success true or false: null, absent, cut short, not
        // JSON, or a list instead of an object. The next clear answer sets it back to false, as
        // the last case shows.
        bool unknown;
    };
    // In order: each reply finds what the earlier ones left.
    const Case cases[] = {
        // Booked without its number: the submission path looks it up.
        {"booked without number", R"({"success":true,"data":{"m":false}})", 200, 0, QString(), "", std::nullopt, false},
        {"booked", R"({"success":true,"data":{"sn":"A1","m":false,"p":1}})", 200, 0, QString(), "A1", std::nullopt,
            false},
        {"price changed", R"({"success":false,"data":{"m":false,"p":300}})", 200, VelmoraSubmitter::kPriceChanged,
            QString(), "A1", 300, false},
        {"refused with text", R"({"success":false,"text":"库存不足","data":{"m":false,"p":500}})", 200, 1,
            QStringLiteral("库存不足"), "A1", 300, false},
        {"no price", R"({"success":false,"data":{"m":false}})", 200, 1, "抱歉，返回数据异常！", "A1", 300, false},
        {"success null", R"({"success":null,"data":{"sn":"B2"}})", 200, 1, unreadable, "A1", 300, true},
        {"a proxy's JSON", R"({"error":"Bad Gateway","data":{"m":false,"p":700}})", 502, 1, unreadable, "A1", 300,
            true},
        {"HTML 502", "<html>502 Bad Gateway</html>", 502, 1, unreadable, "A1", 300, true},
        {"truncated", R"({"success":true,"data":{"sn":"C)", 200, 1, unreadable, "A1", 300, true},
        {"a list", R"([{"success":true}])", 200, 1, unreadable, "A1", 300, true},
        {"refused after an unknown one", R"({"success":false,"text":"请先登录"})", 200, 1, QStringLiteral("请先登录"),
            "A1", 300, false},
    };
    // Filled once and never reset, so the expected values carry over. "A1" stays after "B2"
    // arrives in an unclear reply. The price of 1 in a booked reply is not taken; 300 is, from the
    // price change, and it outlasts the 500 in a refusal. A text beside the new price makes the
    // reply a refusal, not a price change.
    fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = run(model, kVelmoraSubmitterPath, LoopbackResponse::json(c.body, c.status));
        EXPECT_EQ(answer.requestCode, 7);
        EXPECT_EQ(answer.resultCode, c.result);
        // A changed price has its own result code and does not count as success.
        EXPECT_EQ(model.success(), c.result == 0);
        EXPECT_EQ(model.message(), c.message);
        EXPECT_EQ(model.orderNo(), c.orderNo);
        EXPECT_EQ(model.responsePrice(), c.price ? std::optional(Amount::fromYuan(*c.price)) : std::nullopt);
        EXPECT_EQ(model.isOutcomeUnknown(), c.unknown);
    }
    // No reply in the list has "m" true, and the last one has no data, so the price must still
    // count as not correct.
    EXPECT_FALSE(model.isPriceCorrect());
}

TEST_F(VelmoraSubmitterTest, ADroppedConnectionIsSentOnceAndAnsweredOnce)
{
    fill();
    const auto answer = run(model, kVelmoraSubmitterPath, LoopbackResponse::dropped());
    EXPECT_EQ(answer.requestCode, 7);
    EXPECT_EQ(answer.resultCode, -1);
    EXPECT_TRUE(model.isOutcomeUnknown()) << "written, then lost: it may have been booked";
    // The count is read only after this wait succeeds. An order sent twice could be booked twice,
    // so a lost connection must not lead to a repeat.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kVelmoraSubmitterPath), 1);
}

// The service had the request when its answer ran past what a reply may hold: it may have booked.
TEST_F(VelmoraSubmitterTest, AnAnswerCutOffAtTheCapLeavesTheOutcomeUnknown)
{
    AppConfig::setOverride(QStringLiteral("net.maxReplyBytes"), QStringLiteral("4096"));
    fill();
    // Over 8192 bytes against a cap of 4096. Read in full it would be a plain refusal, which would
    // tell the customer that nothing was booked; cut off, it must not be taken for one.
    const QByteArray refusal = R"({"success":false,"text":")" + QByteArray(8192, 'x') + R"("})";
    const auto answer = run(model, kVelmoraSubmitterPath, LoopbackResponse::json(refusal));
    EXPECT_NE(answer.resultCode, MVTResult::Success);
    EXPECT_FALSE(model.success());
    EXPECT_TRUE(model.isOutcomeUnknown()) << "a cut answer is never told as not sent";
    EXPECT_EQ(server.requestCount(kVelmoraSubmitterPath), 1);
}

namespace
{
// The same interface host, but served over plain HTTP, so it builds on the general service fixture
// instead of the TLS one.
class VelmoraSubmitterPlainHostTest : public ServiceModelTest<>
{
protected:
    VelmoraSubmitterPlainHostTest()
        : ServiceModelTest({"host.interface"}, Scheme::Http)
    {
    }
    void TearDown() override
    {
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
};
} // namespace

TEST_F(VelmoraSubmitterPlainHostTest, SendsNothingWithoutTlsSignedInOrNot)
{
    // The path is given a working answer, so a request that did get out would be booked and
    // counted rather than fail for some other reason.
    server.route(kVelmoraSubmitterPath, kBooked);
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "guest");
        // The guest pass comes second and needs the first pass's cookie removed. Model and
        // delegate are new in each pass, so answers[0] belongs to this load.
        SignInRecord::clear();
        if (signedIn)
            SignInRecord::saveLoginCookie(QStringLiteral("a=1;"), QStringLiteral("13800138000"));
        RecordingModelDelegate delegate;
        VelmoraSubmitter model;
        model.setDriverPhone(QStringLiteral("13800138000"));
        model.setDelegate(&delegate);
        model.load();
        // The answer arrives some time after load() returns. Without one the index below would be
        // out of range, hence the assertion.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers[0].resultCode, MVTResult::Failed);
        EXPECT_TRUE(model.requestAssist()->refusedWithoutTls());
        // Never sent, so nothing to look up.
        EXPECT_FALSE(model.isOutcomeUnknown());
    }
    // Checked after both passes, so neither the signed-in order nor the guest's may have reached
    // the server.
    EXPECT_EQ(server.requestCount(), 0);
}
