#include "core/model/ReplyEnvelope.h"

#include "core/model/JsonScanner.h"

#include <gtest/gtest.h>

namespace
{
using Reading = ReplyEnvelope::SuccessReading;

TEST(ReplyEnvelopeTest, SuccessIsReadTheWayEachEndpointReadsIt)
{
    const struct {
        const char* body;
        bool isObject;
        bool hasSuccess;
        bool asBoolean;
        bool asIntegerOne;
    } cases[] = {
        {R"({"success":true})", true, true, true, true},
        {R"({"success":false})", true, true, false, false},
        {R"({"success":"true"})", true, true, true, false},
        {R"({"success":"1"})", true, true, true, true},
        {R"({"success":1})", true, true, true, true},
        {R"({"success":2})", true, true, true, false},
        {R"({"success":"0"})", true, true, false, false},
        {R"({"success":0})", true, true, false, false},
        {R"({"success":null})", true, false, false, false},
        {R"({"success":[1]})", true, true, false, false},
        {R"({"success":{"a":1}})", true, true, false, false},
        {R"({"data":{}})", true, false, false, false},
        {R"([{"success":true}])", false, false, false, false},
        {R"("success")", false, false, false, false},
        {R"({"success":true)", false, false, false, false},
        {"<html><body>502 Bad Gateway</body></html>", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const ReplyEnvelope boolean = ReplyEnvelope::decode(c.body);
        EXPECT_EQ(boolean.isObject(), c.isObject);
        EXPECT_EQ(boolean.hasSuccess(), c.hasSuccess);
        EXPECT_EQ(boolean.succeeded(), c.asBoolean);
        EXPECT_EQ(ReplyEnvelope::decode(c.body, Reading::IntegerOne).succeeded(), c.asIntegerOne);
    }
}

TEST(ReplyEnvelopeTest, DataAndTextReadNullSafely)
{
    const struct {
        const char* body;
        bool dataIsMap;
        bool dataIsList;
        int dataCount;
        QString text;
    } cases[] = {
        {R"({"success":true,"data":{"a":1,"b":2},"text":"好"})", true, false, 2, "好"},
        {R"({"success":true,"data":[1,2,3]})", false, true, 3, QString()},
        {R"({"success":true,"data":[]})", false, false, 0, QString()},
        {R"({"success":true,"data":{}})", true, false, 0, QString()},
        {R"({"success":true,"data":null,"text":null})", false, false, 0, QString()},
        {R"({"success":true,"data":"text","text":404})", false, false, 0, "404"},
        {R"({"success":false,"text":["a"]})", false, false, 0, QString()},
        {"not json", false, false, 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const ReplyEnvelope reply = ReplyEnvelope::decode(c.body);
        EXPECT_EQ(reply.dataIsMap(), c.dataIsMap);
        EXPECT_EQ(reply.dataIsList(), c.dataIsList);
        EXPECT_EQ(c.dataIsList ? reply.dataList().size() : reply.dataMap().size(), c.dataCount);
        EXPECT_EQ(reply.text(), c.text);
        EXPECT_EQ(reply.text().isNull(), c.text.isNull());
    }
    EXPECT_EQ(ReplyEnvelope::decode(R"({"message":"实时数据"})").text(QStringLiteral("message")), "实时数据");
}

// A refusal is told in the reply's words, or the fallback where it has none a user can read.
TEST(ReplyEnvelopeTest, ARefusalWithoutWordsIsToldWithTheFallback)
{
    const QString fallback = QStringLiteral("抱歉，返回数据异常！");
    EXPECT_EQ(ReplyEnvelope::fallbackText(), fallback);
    const struct {
        const char* body;
        QString refusal;
    } cases[] = {
        {R"({"success":false,"text":"库存不足"})", "库存不足"},
        {R"({"success":false,"text":404})", "404"},
        {R"({"success":false})", fallback},
        {R"({"success":false,"text":""})", fallback},
        {R"({"success":false,"text":" \n\t"})", fallback},
        {R"({"success":false,"text":"\u0007"})", fallback},
        {R"({"success":false,"text":null})", fallback},
        {R"({"success":false,"text":["库存不足"]})", fallback},
        {R"({"success":false,"text":"库存)", fallback},
        {"<html><body>502 Bad Gateway</body></html>", fallback},
        {"", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(ReplyEnvelope::decode(c.body).refusalText(), c.refusal);
    }
    EXPECT_EQ(ReplyEnvelope::decode(R"({"success":false,"data":"无车"})").refusalText(QStringLiteral("data")), "无车");
    EXPECT_EQ(ReplyEnvelope::alertText(QStringLiteral(" 已满 ")), QStringLiteral(" 已满 "));
}

TEST(ReplyEnvelopeTest, TheLenientReadingKeepsLineBreaksInsideTexts)
{
    const QByteArray pretty = "{\r\n  \"success\": true,\n  \"data\": \"第一行\r\n第二行\\\"\n引号\"\n}";
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(pretty);
    ASSERT_TRUE(reply.succeeded());
    EXPECT_EQ(reply.object().value("data").toString(), QString::fromUtf8("第一行[LEK]第二行\"[LEK]引号"));
}
} // namespace

TEST(ReplyEnvelopeTest, TheShallowReadingHandsOutEachMembersBytesAsTheScannerFindsThem)
{
    const QByteArray body = R"({"success":true,"data":[1],"n":3,"data":{"cars":[]} ,"t":"x"})";
    const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body);
    for (const char* key : {"data", "n", "t", "success", "absent"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(reply.memberBytes(QString::fromLatin1(key)), JsonScanner::member(body, key));
    }
    EXPECT_EQ(reply.memberBytes(QStringLiteral("data")), QByteArrayView(R"({"cars":[]})"));
    EXPECT_TRUE(ReplyEnvelope::decodeShallow(R"({"data":)").memberBytes(QStringLiteral("data")).isEmpty());
}
