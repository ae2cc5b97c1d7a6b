/*
 * Tests the continent and country model in two ways. The fixture tests send a real request to a
 * loopback server and read what a recording delegate was told, while the plain tests hand bytes
 * straight to parseReply and look at the kept dictionary through the static helpers. In the
 * fixture tests the route is set before loading(), and the answers are read after waitForAnswers,
 * because they arrive through the event loop.
 */
#include "overseas/models/ContinentCountryModel.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/RequestAssist.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

const QByteArray kReply = R"({"success":true,"data":{"current":"europe",
 "europe":{"B":[{"cn":"比利时","en":"Belgium"}],"Hot":[{"cn":"德国","en":"Germany"}],
  "A":[{"cn":"奥地利","en":"Austria"},{"en":"No Name"},{"cn":"","en":"Empty"},7,{"cn":"安道尔"}],
  "C":"not a list"},
 "asia":[1,2]}})";

class ContinentCountryModelTest : public ServiceModelTest<>
{
protected:
    ContinentCountryModelTest()
        : ServiceModelTest({"host.overseas"})
    {
    }
    void waitForAnswers(size_t count)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() >= count; }, 10000));
    }

    // As a fixture member it outlives the models built in the test bodies, so the pointer they
    // hold stays valid until they are gone.
    RecordingModelDelegate delegate;
};

TEST_F(ContinentCountryModelTest, AsksWithTheCommonParametersAndTheEncodedCountry)
{
    ContinentCountryModel model(&delegate);
    server.route(ContinentCountryModel::path(), LoopbackResponse::json(kReply));
    model.loading(QStringLiteral("10158&x=1"));
    waitForAnswers(1);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.rawQuery.startsWith("terminal_type=")) << request.rawQuery.toStdString();
    // The "&" and "=" inside the country must arrive as %26 and %3D. Sent raw, "10158&x=1" would
    // split into region=10158 and a second parameter x=1.
    EXPECT_TRUE(request.rawQuery.endsWith("&region=10158%26x%3D1")) << request.rawQuery.toStdString();
    EXPECT_EQ(delegate.answers[0].requestCode, 0);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].data, &model);
    EXPECT_EQ(ContinentCountryModel::currentOf(model.continentCountryDic()), QStringLiteral("europe"));
}

TEST_F(ContinentCountryModelTest, ATransferFailureAnswersMinusOne)
{
    ContinentCountryModel model(&delegate);
    server.route(ContinentCountryModel::path(), LoopbackResponse::dropped());
    model.loading(QStringLiteral("10158"));
    waitForAnswers(1);
    // A dropped connection gives -1, which keeps it apart from the 1 that parseReply returns for a
    // body it refuses.
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    EXPECT_TRUE(model.continentCountryDic().isEmpty());
}

TEST(ContinentCountryReadingTest, UnusableRepliesAreRefusedAndKeepNothing)
{
    // The bodies are a page, a cut reply, success false, success missing, success null, and data
    // that is a list.
    for (const QByteArray& body : {QByteArray("<html>502 Bad Gateway</html>"), QByteArray(R"({"success":true,"da)"),
             QByteArray(R"({"success":false,"data":{"current":"asia"}})"), QByteArray(R"({"data":{"asia":{}}})"),
             QByteArray(R"({"success":null,"data":{}})"), QByteArray(R"({"success":true,"data":[{"asia":1}]})")}) {
        ContinentCountryModel model;
        EXPECT_EQ(model.parseReply(body), 1) << body.toStdString();
        EXPECT_TRUE(model.continentCountryDic().isEmpty());
    }
}

TEST(ContinentCountryReadingTest, GroupsPutHotFirstAndCountriesSkipEntriesWithoutAName)
{
    ContinentCountryModel model;
    ASSERT_EQ(model.parseReply(kReply), 0);
    const QVariantMap data = model.continentCountryDic();
    // The reply has B, Hot, A, C. Sorting by key alone would put Hot last, so it has to be moved
    // to the front. C counts as a group although its value is a text.
    EXPECT_EQ(ContinentCountryModel::groupsOf(data, QStringLiteral("europe")), (QStringList{"Hot", "A", "B", "C"}));
    // A continent that is no dictionary, or none at all, has no groups.
    EXPECT_TRUE(ContinentCountryModel::groupsOf(data, QStringLiteral("asia")).isEmpty());
    EXPECT_TRUE(ContinentCountryModel::groupsOf(data, QStringLiteral("mars")).isEmpty());
    const auto a = ContinentCountryModel::countriesOf(data, QStringLiteral("europe"), QStringLiteral("A"));
    // Of the five entries under A, the one without "cn", the one with an empty "cn" and the number
    // 7 drop out. A missing "en" does not drop an entry.
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].cn, QStringLiteral("奥地利"));
    EXPECT_EQ(a[0].en, QStringLiteral("Austria"));
    EXPECT_EQ(a[1].cn, QStringLiteral("安道尔"));
    EXPECT_TRUE(a[1].en.isEmpty());
    EXPECT_TRUE(ContinentCountryModel::countriesOf(data, QStringLiteral("europe"), QStringLiteral("C")).isEmpty());
    // No "current": nothing, which the picker reads as Asia.
    ContinentCountryModel plain;
    // A "current" that is the number 5 does not spoil the reply, but it is not turned into the
    // text "5" either.
    ASSERT_EQ(plain.parseReply(R"({"success":true,"data":{"current":5}})"), 0);
    EXPECT_TRUE(ContinentCountryModel::currentOf(plain.continentCountryDic()).isEmpty());
}

} // namespace
