/*
 * Fixes how a server reply is read: whether it succeeded, what its data and texts are, and which
 * words a user sees when it is refused. Most tests run a table of reply bodies through a decoding
 * and compare the accessors with the expected row. Broken bodies are in the tables too, since they
 * have to read as unknown, empty or the fallback text. The last tests cover the lenient decoding,
 * which takes raw line breaks inside texts, and the shallow one, which hands out the bytes of
 * single members.
 */
#include "core/model/ReplyEnvelope.h"

#include "core/model/JsonScanner.h"

#include <gtest/gtest.h>

namespace
{
using Flag = ReplyEnvelope::Flag;

// One reading of "success" for every endpoint: what it does not say yes or no to is unknown.
TEST(ReplyEnvelopeTest, SuccessIsReadOneWayEverywhere)
{
    // Texts are matched exactly, so "TRUE", " 1" and "yes" are unknown. Numbers are matched by
    // value: 1.0 counts as 1, while 2, -1 and 0.5 say neither yes nor no.
    const struct {
        const char* body;
        bool isObject;
        Flag flag;
    } cases[] = {
        {R"({"success":true})", true, Flag::Succeeded},
        {R"({"success":"true"})", true, Flag::Succeeded},
        {R"({"success":"1"})", true, Flag::Succeeded},
        {R"({"success":1})", true, Flag::Succeeded},
        {R"({"success":1.0})", true, Flag::Succeeded},
        {R"({"success":false})", true, Flag::Refused},
        {R"({"success":"false"})", true, Flag::Refused},
        {R"({"success":"0"})", true, Flag::Refused},
        {R"({"success":0})", true, Flag::Refused},
        {R"({"success":2})", true, Flag::Unknown},
        {R"({"success":-1})", true, Flag::Unknown},
        {R"({"success":0.5})", true, Flag::Unknown},
        {R"({"success":"yes"})", true, Flag::Unknown},
        {R"({"success":"TRUE"})", true, Flag::Unknown},
        {R"({"success":" 1"})", true, Flag::Unknown},
        {R"({"success":""})", true, Flag::Unknown},
        {R"({"success":null})", true, Flag::Unknown},
        {R"({"success":[1]})", true, Flag::Unknown},
        {R"({"success":{"a":1}})", true, Flag::Unknown},
        // A repeated key reads as its last value, whatever kind either is.
        {R"({"success":true,"success":[1]})", true, Flag::Unknown},
        {R"({"success":"0","success":{"a":1}})", true, Flag::Unknown},
        {R"({"success":[1],"success":true})", true, Flag::Succeeded},
        {R"({"success":true,"success":0})", true, Flag::Refused},
        {R"({"data":{}})", true, Flag::Unknown},
        {R"([{"success":true}])", false, Flag::Unknown},
        {R"("success")", false, Flag::Unknown},
        {R"({"success":true)", false, Flag::Unknown},
        {"<html><body>502 Bad Gateway</body></html>", false, Flag::Unknown},
        {"", false, Flag::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The full and the shallow decoding share one table, so a rule changed in one of them has
        // to be changed in the other.
        for (const ReplyEnvelope& reply : {ReplyEnvelope::decode(c.body), ReplyEnvelope::decodeShallow(c.body)}) {
            EXPECT_EQ(reply.isObject(), c.isObject);
            EXPECT_EQ(reply.flag(), c.flag);
            EXPECT_EQ(reply.succeeded(), c.flag == Flag::Succeeded);
            // Refused is not the opposite of succeeded: for an unknown flag both are false.
            EXPECT_EQ(reply.refused(), c.flag == Flag::Refused);
            // False for {"success":2} although the key is there; it tells whether the value could
            // be understood.
            EXPECT_EQ(reply.hasSuccess(), c.flag != Flag::Unknown);
        }
    }
}

TEST(ReplyEnvelopeTest, DataAndTextReadNullSafely)
{
    // An empty list reads as no list, while an empty object still reads as a map. A text given as
    // the number 404 reads as "404", but one given as a list reads as null.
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
        // Where data is neither a list nor a map, the map is asked and has to be empty.
        EXPECT_EQ(c.dataIsList ? reply.dataList().size() : reply.dataMap().size(), c.dataCount);
        EXPECT_EQ(reply.text(), c.text);
        // Checked separately, because a null QString compares equal to an empty one.
        EXPECT_EQ(reply.text().isNull(), c.text.isNull());
    }
    EXPECT_EQ(ReplyEnvelope::decode(R"({"message":"实时数据"})").text(QStringLiteral("message")), "实时数据");
}

// A refusal is told in the reply's words, or the fallback where it has none a user can read.
TEST(ReplyEnvelopeTest, ARefusalWithoutWordsIsToldWithTheFallback)
{
    const QString fallback = QStringLiteral("抱歉，返回数据异常！");
    // The wording is pinned by a literal, so changing the fallback text means changing it here
    // too.
    EXPECT_EQ(ReplyEnvelope::fallbackText(), fallback);
    // Spaces, line breaks or a control character alone count as no words. A reply cut off inside
    // its text gives the fallback and not the half 库存, since the body does not parse.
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
    // The words can be taken from another member by giving its key.
    EXPECT_EQ(ReplyEnvelope::decode(R"({"success":false,"data":"无车"})").refusalText(QStringLiteral("data")), "无车");
    // The spaces around the words are kept: blank texts are replaced, but others are not trimmed.
    EXPECT_EQ(ReplyEnvelope::alertText(QStringLiteral(" 已满 ")), QStringLiteral(" 已满 "));
}

TEST(ReplyEnvelopeTest, TheLenientReadingKeepsLineBreaksInsideTexts)
{
    // Raw line breaks stand both between the members and inside the text, where strict JSON does
    // not allow them. The escaped quote right before the second break must not be taken for the
    // end of the text.
    const QByteArray pretty = "{\r\n  \"success\": true,\n  \"data\": \"第一行\r\n第二行\\\"\n引号\"\n}";
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(pretty);
    ASSERT_TRUE(reply.succeeded());
    // Each break inside the text becomes one [LEK], whether it was \r\n or a single \n, and the
    // escaped quote comes out as a plain one.
    EXPECT_EQ(reply.object().value("data").toString(), QString::fromUtf8("第一行[LEK]第二行\"[LEK]引号"));
}
} // namespace

TEST(ReplyEnvelopeTest, TheShallowReadingHandsOutEachMembersBytesAsTheScannerFindsThem)
{
    // Data appears twice, and its second value is followed by a space that must not be part of the
    // bytes.
    const QByteArray body = R"({"success":true,"data":[1],"n":3,"data":{"cars":[]} ,"t":"x"})";
    const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body);
    // The repeated key and the absent one are included, so both ways of finding a member have to
    // agree on them as well.
    for (const char* key : {"data", "n", "t", "success", "absent"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(reply.memberBytes(QString::fromLatin1(key)), JsonScanner::member(body, key));
    }
    EXPECT_EQ(reply.memberBytes(QStringLiteral("data")), QByteArrayView(R"({"cars":[]})"));
    // The key is there but the document is cut off after it, so no bytes are handed out.
    EXPECT_TRUE(ReplyEnvelope::decodeShallow(R"({"data":)").memberBytes(QStringLiteral("data")).isEmpty());
}
