/*
 * Holds the JSON scanner to Qt's own parser: both get the same bytes and have to agree on whether
 * they form a document, and on the keys and values inside. The input runs from hand-picked edge
 * cases of syntax, depth and UTF-8 to replies that are cut or have a byte changed. The reply
 * envelope is checked along the way, because its shallow reading has to match its full one. The
 * later tests walk the scanner step by step, where each key has to be followed by reading or
 * skipping its value.
 */
#include "core/model/JsonScanner.h"

#include "FuzzTexts.h"

#include "core/model/ReplyEnvelope.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{

// Parsing without an error is not enough: the top level has to be an object or a list, so a bare 1
// or "x" counts as refused.
bool qtTakes(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError && (document.isObject() || document.isArray());
}

// The depth is the number of open brackets: nested(2) is [[]].
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// Valid replies that serve as the base for the changed ones. Success comes as 1, true and "1", and
// data as an object and as a text, so the envelope comparison meets each of these forms.
const QList<QByteArray> kReplies = {
    R"({"success":1,"message":"已搜索","data":{"cpc":2,"c":{"A":{"cpy":"A","em":null}},"st":{"A___1":{"n":"店","x":121.5,"y":31.2}},"s":[[{"sdi":"q\"1","tp":300.5,"si":["A___1"],"oc":[{"n":"费","p":"20"}]}]]}})",
    R"({"success":true,"data":{"d":{"1":{"ld":"2013-05-01","ldt":1}},"vas":[],"ss":[{"sm":{"x":1e2,"y":-0.5}}]}})",
    R"({"success":"1","data":"会话已过期\u3002","list":[true,false,null,{},[]]})",
};

} // namespace

TEST(JsonScannerTest, TakesTheDocumentsQtTakes)
{
    // The text with a NUL byte is given its length of 11, since a plain literal would end there.
    // The last four cases try depths of 1024 and 1025, bare and inside an object. The object
    // counts as a level itself, so around nested(1023) it makes 1024.
    const QList<QByteArray> cases = {"{}", "[]", " \n\r\t{} \n", "\xEF\xBB\xBF{}", "\xEF\xBB{}", "1", "\"x\"", "", "{",
        "{} x", "[]]", R"({"a":1,"a":2})", R"({"a":"\ud800"})", R"({"a":"\u12"})", R"({"a":"\u12G4"})", R"({"a":"\x"})",
        R"({"a":"\"})", "{\"a\":\"x\ny\x01\"}", QByteArray("{\"a\":\"x\0y\"}", 11), "{\"a\":\"\xED\xA0\x80\"}",
        "{\"a\":\"\xC0\xAF\"}", "{\"a\":\"\xF4\x90\x80\x80\"}", "{\"a\":\"\xC3\"}", "{\"a\":\"\x80\"}",
        "{\"a\":\"\xEF\xBF\xBF\"}", "{\"a\":\"\xF0\x9F\x98\x80\"}", "{\"\xFF\":1}", R"({"a":1e999})", R"({"a":1e-400})",
        R"({"a":01})", R"({"a":-0})", R"({"a":1.})", R"({"a":.5})", R"({"a":-.5})", R"({"a":+1})", R"({"a":1e})",
        R"({"a":1e+})", R"({"a":1E+2})", R"({"a":1.5.5})", R"({"a":--1})", R"({"a":1-2})", R"({"a":0x10})",
        R"({"a":-})", R"({"a":tru})", R"({"a":nulll})", R"({"a":True})", "[1,]", R"({"a":1,})", "[1 2]", R"({"a" 1})",
        "{,}", "[,]", R"({"a":1 "b":2})", R"({"a" :1 , "b" : 2 })", R"({"":1})", nested(1024), nested(1025),
        "{\"a\":" + nested(1023) + "}", "{\"a\":" + nested(1024) + "}"};
    // The expected value is computed by Qt and not written down. Only the first 60 bytes are
    // printed, as the nested cases run to thousands.
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(JsonScanner::isDocument(bytes), qtTakes(bytes)) << bytes.left(60).toHex().constData();
    // Far too deep for any stack, and still answered.
    EXPECT_FALSE(JsonScanner::isDocument(nested(200000)));
}

// E0 A0 80 is U+0800, the first character that needs three bytes; E0 9F BF would be U+07FF, which
// fits in two and so is overlong. ED 9F BF is U+D7FF, the last before the surrogates, and ED A0 80
// would be U+D800.
TEST(JsonScannerTest, ThreeByteCharactersAtTheirEdges)
{
    // Lead bytes around the overlong (E0) and surrogate (ED) ranges, cut and broken sequences,
    // inside a text and as its last character.
    const QList<QByteArray> characters = {"\xE0\xA0\x80", "\xE0\x9F\xBF", "\xE0\x80\x80", "\xE1\x80\x80",
        "\xEC\xBF\xBF", "\xED\x9F\xBF", "\xED\xA0\x80", "\xED\xBF\xBF", "\xEE\x80\x80", "\xEF\xBF\xBD", "\xE4\xB8",
        "\xE4", "\xE4\x41\x80", "\xE4\xB8\x41", "\xE4\xC0\x80", "\xE4\xB8\xC0", "\xF0\x80\x80"};
    for (const QByteArray& character : characters) {
        // Three settings: followed by another letter, followed by the closing quote, and at the
        // very end of the bytes. In the last, a cut sequence leaves nothing after it to look at.
        for (const QByteArray& bytes :
            {"{\"a\":\"x" + character + "y\"}", "{\"a\":\"" + character + "\"}", "[\"" + character}) {
            EXPECT_EQ(JsonScanner::isDocument(bytes), qtTakes(bytes)) << bytes.toHex().constData();
        }
    }
}

TEST(JsonScannerTest, TakesWhatQtTakesOverMangledReplies)
{
    QList<QByteArray> texts = FuzzTexts::mangled(kReplies, 1, 400, 20130501);
    // Replies with single bytes changed, not only cut.
    for (const QByteArray& reply : kReplies) {
        for (int at = 0; at < reply.size(); at += 3) {
            // Quotes, backslashes, braces and commas shift the structure, while \x80 is a
            // continuation byte without a lead.
            for (const char byte : {'"', '\\', '}', ',', '\x80', '0', 'e'}) {
                // A fresh copy each time, so a text differs from its reply in one byte at most.
                QByteArray changed = reply;
                changed[at] = byte;
                texts << changed;
            }
        }
    }
    for (const QByteArray& bytes : texts) {
        ASSERT_EQ(JsonScanner::isDocument(bytes), qtTakes(bytes)) << bytes.toHex().constData();
        // The shallow envelope reads what the full one reads.
        {
            // Broken bytes are decoded too, so the two readings also have to agree on what is no
            // object at all.
            const ReplyEnvelope full = ReplyEnvelope::decode(bytes);
            const ReplyEnvelope shallow = ReplyEnvelope::decodeShallow(bytes);
            ASSERT_EQ(shallow.isObject(), full.isObject()) << bytes.toHex().constData();
            ASSERT_EQ(shallow.succeeded(), full.succeeded()) << bytes.toHex().constData();
            ASSERT_EQ(shallow.hasSuccess(), full.hasSuccess()) << bytes.toHex().constData();
            // The texts are compared only where the full reading finds a string; other kinds of
            // data are left out here.
            if (full.value(QStringLiteral("data")).typeId() == QMetaType::QString) {
                ASSERT_EQ(shallow.text(QStringLiteral("data")), full.text(QStringLiteral("data")));
            }
        }
        // Reading never leaves the bytes, whatever they hold.
        JsonScanner scanner(bytes);
        QByteArrayView key;
        if (scanner.enterObject()) {
            // The values are dropped. The loop has to end by itself, so nextKey must answer false
            // on broken bytes as well as at the closing brace.
            while (scanner.nextKey(&key))
                scanner.readScalar();
        }
    }
}

TEST(JsonScannerTest, ATextWithEscapesKeepsAByteOrderMarkAndLoneSurrogatesAsTheDocumentDoes)
{
    // The literal is split because a hex escape takes all hex digits that follow: \xBF1 would be
    // read as one number.
    const QByteArray bytes = "{\"success\":\"\xEF\xBB\xBF"
                             "1\\ud80011\\ud801\\u0031\"}";
    {
        const ReplyEnvelope full = ReplyEnvelope::decode(bytes);
        const ReplyEnvelope shallow = ReplyEnvelope::decodeShallow(bytes);
        ASSERT_TRUE(full.isObject());
        EXPECT_EQ(shallow.text(QStringLiteral("success")), full.text(QStringLiteral("success")));
        EXPECT_EQ(shallow.succeeded(), full.succeeded());
    }
    EXPECT_EQ(ReplyEnvelope::decodeShallow(bytes).text(QStringLiteral("success")),
        QString(QChar(QChar::ByteOrderMark)) + QStringLiteral("1") + QChar(0xD800) + QStringLiteral("11")
            + QChar(0xD801) + QStringLiteral("1"));
}

TEST(JsonScannerTest, AKeyWithALoneSurrogateEscapeIsReadAsTheDocumentReadsIt)
{
    for (const QByteArray& bytes :
        {QByteArray(R"({"d\ude97+":"1"})"), QByteArray(R"({"a":1, "b\ud800":[{"\ud801c":2}]})")}) {
        SCOPED_TRACE(bytes.toStdString());
        JsonScanner scanner(bytes);
        EXPECT_EQ(scanner.readValue(), QJsonDocument::fromJson(bytes).toVariant());
    }
}

TEST(JsonScannerTest, ReadsKeysTextsAndNumbersAsTheDocumentDoes)
{
    // The id is above 2^53 and odd, so a double could not hold it; big is 2^63, one more than a
    // signed 64-bit integer takes. The numbers .5 and -.25 lack the leading digit that standard
    // JSON asks for. The } and ] inside texts must not end the object or list around them.
    const QByteArray bytes
        = R"({"t":"a\"b\\c\/d\n\u00e9\ud83d\ude00", "k\u0065y":1, "i":-42, "id":19007199254740993, "big":9223372036854775808,
        "r":2.5, "p":.5, "q":-.25, "w":1.0, "e":1E+2, "b":true, "f":false, "n":null, "o":{"x":[1,{"y":"}"}]}, "l":[1,"]",2]})";
    const QJsonObject document = QJsonDocument::fromJson(bytes).object();
    JsonScanner scanner(bytes);
    ASSERT_TRUE(scanner.enterObject());
    QByteArrayView key;
    QStringList keys;
    while (scanner.nextKey(&key)) {
        const QString name = QString::fromUtf8(key);
        keys << name;
        const JsonScanner::Kind kind = scanner.peek();
        if (kind == JsonScanner::Kind::Object || kind == JsonScanner::Kind::Array) {
            const QByteArrayView skipped = scanner.skipValue();
            // Put into a list of one, so that an object and a list can be parsed and compared in
            // the same way.
            EXPECT_EQ(QJsonDocument::fromJson("[" + skipped.toByteArray() + "]").array().first(), document.value(name));
            continue;
        }
        const QVariant value = scanner.readScalar();
        const QVariant expected = document.value(name).toVariant();
        EXPECT_EQ(value, expected) << name.toStdString();
        // Compared as well because variants of different number types can be equal, such as 1 and
        // 1.0.
        EXPECT_EQ(value.typeId(), expected.typeId()) << name.toStdString();
    }
    EXPECT_EQ(keys, QStringList({"t", "key", "i", "id", "big", "r", "p", "q", "w", "e", "b", "f", "n", "o", "l"}));

    JsonScanner list(R"([1, "two", {"three":3}, [4]])");
    ASSERT_TRUE(list.enterArray());
    int elements = 0;
    while (list.nextElement()) {
        ++elements;
        // Each element has to be taken or skipped before nextElement can find the next one.
        list.skipValue();
    }
    EXPECT_EQ(elements, 4);
    EXPECT_EQ(list.peek(), JsonScanner::Kind::End);

    // A value of the wrong kind is passed over and reads as absent.
    JsonScanner wrong(R"({"a":[1,2],"b":"x"})");
    ASSERT_TRUE(wrong.enterObject());
    ASSERT_TRUE(wrong.nextKey(&key));
    // The list is consumed by the failed read, so the next call to nextKey finds b.
    EXPECT_TRUE(wrong.readString().isNull());
    ASSERT_TRUE(wrong.nextKey(&key));
    EXPECT_EQ(key, "b");
    // Unlike the list above, a text asked for as a number stays in place, and readString still
    // gets it.
    EXPECT_FALSE(wrong.readNumber());
    EXPECT_EQ(wrong.readString(), QStringLiteral("x"));
    EXPECT_FALSE(wrong.nextKey(&key));
}

TEST(JsonScannerTest, AMembersBytesAndWholeValuesAreReadAsTheDocumentKeepsThem)
{
    const QByteArray reply = R"({"data":{"a":1},"x":[{"k":"v","k":"w"},null,"\u4e0a"],"data":{"b":[true]}})";
    // With a repeated key the last value counts, so the bytes of the second data are returned.
    EXPECT_EQ(JsonScanner::member(reply, "data"), QByteArrayView(R"({"b":[true]})"));
    EXPECT_TRUE(JsonScanner::member(reply, "none").isEmpty());
    // Only members of an outermost object count; here data sits inside an element of a list.
    EXPECT_TRUE(JsonScanner::member(R"([{"data":1}])", "data").isEmpty());
    EXPECT_TRUE(JsonScanner::member("<html>", "data").isEmpty());

    JsonScanner whole(reply);
    // The repeated k inside the list has to read as w, by the same rule of the last value.
    EXPECT_EQ(whole.readValue(), QJsonDocument::fromJson(reply).toVariant());
    EXPECT_EQ(whole.peek(), JsonScanner::Kind::End);
}
