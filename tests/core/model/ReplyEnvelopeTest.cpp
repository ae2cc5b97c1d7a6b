#include "core/model/ReplyEnvelope.h"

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

TEST(ReplyEnvelopeTest, TheLenientReadingKeepsLineBreaksInsideTexts)
{
    const QByteArray pretty = "{\r\n  \"success\": true,\n  \"data\": \"第一行\r\n第二行\\\"\n引号\"\n}";
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(pretty);
    ASSERT_TRUE(reply.succeeded());
    EXPECT_EQ(reply.object().value("data").toString(), QString::fromUtf8("第一行[LEK]第二行\"[LEK]引号"));
}
} // namespace
