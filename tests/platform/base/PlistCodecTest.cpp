#include "platform/base/PlistCodec.h"

#include "BinaryPlistFiles.h"

#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"
#include "platform/base/PlistXml.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

TEST(PlistCodecTest, RoundTripsEveryPropertyListKind)
{
    QVariantMap map;
    map["text"] = QString::fromUtf8("异地还车费");
    map["int"] = 42;
    map["negative"] = -5;
    map["big"] = qlonglong(1) << 40;
    map["real"] = 2.5;
    map["yes"] = true;
    map["date"] = QDateTime(QDate(2013, 5, 9), QTime(10, 30, 0), QTimeZone::utc());
    map["data"] = QByteArray("\x00\x01\xff", 3);
    map["list"] = QVariantList{1, QStringLiteral("a")};
    map["dict"] = QVariantMap{{"inner", false}};
    const QVariant back = PlistCodec::fromData(PlistCodec::toXml(map));
    ASSERT_EQ(back.typeId(), QMetaType::QVariantMap);
    const QVariantMap read = back.toMap();
    EXPECT_EQ(read["text"].toString(), map["text"].toString());
    EXPECT_EQ(read["int"].toInt(), 42);
    EXPECT_EQ(read["negative"].toInt(), -5);
    EXPECT_EQ(read["big"].toLongLong(), qlonglong(1) << 40);
    EXPECT_DOUBLE_EQ(read["real"].toDouble(), 2.5);
    EXPECT_EQ(read["yes"].typeId(), QMetaType::Bool);
    EXPECT_TRUE(read["yes"].toBool());
    EXPECT_EQ(read["date"].toDateTime(), map["date"].toDateTime());
    EXPECT_EQ(read["data"].toByteArray(), map["data"].toByteArray());
    EXPECT_EQ(read["list"].toList().size(), 2);
    EXPECT_FALSE(read["dict"].toMap()["inner"].toBool());
}

TEST(PlistCodecTest, UnsignedIntegersComeBackExactlyAndDatesKeepTheirFractionOnlyInBinary)
{
    // The last second of 2000 is where a date's whole seconds and its fraction differ in sign.
    const QDateTime lastSecondOf2000(QDate(2000, 12, 31), QTime(23, 59, 59, 750), QTimeZone::utc());
    const QVariant unsignedValue(qulonglong(1) << 63);

    QVariantMap map;
    map["u"] = unsignedValue;
    map["min"] = std::numeric_limits<qlonglong>::min();
    map["d"] = lastSecondOf2000;
    map["nan"] = std::numeric_limits<double>::quiet_NaN();
    map["third"] = 1.0 / 3.0;
    const QByteArray xml = PlistCodec::toXml(map);
    // XML has whole seconds, cut rather than rounded into the next year.
    EXPECT_TRUE(xml.contains("<date>2000-12-31T23:59:59Z</date>")) << xml.toStdString();
    const QVariantMap fromXml = PlistCodec::fromData(xml).toMap();
    EXPECT_EQ(fromXml["u"], unsignedValue);
    EXPECT_EQ(fromXml["min"].toLongLong(), std::numeric_limits<qlonglong>::min());
    EXPECT_EQ(fromXml["d"].toDateTime(), lastSecondOf2000.addMSecs(-750));
    // A fraction written by another tool is still read.
    EXPECT_EQ(
        PlistCodec::fromData("<plist><date>2000-12-31T23:59:59.75Z</date></plist>").toDateTime(), lastSecondOf2000);
    EXPECT_TRUE(std::isnan(fromXml["nan"].toDouble()));
    EXPECT_EQ(fromXml["third"].toDouble(), 1.0 / 3.0);

    // The same in a binary plist written by another tool: {"d": ..., "u": 2^63}.
    const QVariantMap fromBinary = PlistCodec::fromData(
        QByteArray::fromHex("62706c6973743030d2010203045164517533bfd000000000000014000000000000000080000000000000000"
                            "80d0f111a000000000000010100000000000000050000000000000000000000000000002b"))
                                       .toMap();
    EXPECT_EQ(fromBinary["u"], unsignedValue);
    EXPECT_EQ(fromBinary["d"].toDateTime(), lastSecondOf2000);
}

namespace
{
QByteArray xmlChain(int lists)
{
    return "<plist>" + QByteArray("<array>").repeated(lists) + QByteArray("</array>").repeated(lists) + "</plist>";
}

// Containers below the value on its deepest path.
int nesting(const QVariant& value)
{
    int deepest = -1;
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList())
            deepest = std::max(deepest, nesting(element));
    }
    return deepest + 1;
}
} // namespace

// Both forms stop at the same depth, and a file of shared references that would expand past
// what it could hold is damaged: each would have overflowed the stack or run for minutes.
TEST(PlistCodecTest, NestingAndExpansionBeyondAnyRealPlistAreRefused)
{
    // A list of 200 references to one datum of 60000 bytes, its count an integer object.
    const QByteArray sharedData = BinaryPlistFiles::file({BinaryPlistFiles::array(QList<int>(200, 1)),
        QByteArray("\x4F\x12\x00\x00\xEA\x60", 6) + QByteArray(60000, 'x')});
    const QByteArray sharedText = BinaryPlistFiles::file({BinaryPlistFiles::array(QList<int>(100, 1)), "Tcity"});
    const struct {
        const char* what;
        QByteArray file;
        bool readable;
    } files[] = {
        {"binary, 512 below the top", BinaryPlistFiles::chain(PlistXml::kMaxDepth + 1), true},
        {"binary, 513 below the top", BinaryPlistFiles::chain(PlistXml::kMaxDepth + 2), false},
        {"XML, 512 below the top", xmlChain(PlistXml::kMaxDepth + 1), true},
        {"XML, 513 below the top", xmlChain(PlistXml::kMaxDepth + 2), false},
        {"binary, 10000 deep", BinaryPlistFiles::chain(10000), false},
        {"XML, 100000 deep", "<plist>" + QByteArray("<array>").repeated(100000), false},
        {"binary, each list holding the next twice, 40 times", BinaryPlistFiles::doubling(40), false},
        {"binary, 200 copies of 60000 bytes", sharedData, false},
        {"binary, a list that holds itself", BinaryPlistFiles::file({BinaryPlistFiles::array({0})}), false},
        {"binary, one text shared by a list of 100", sharedText, true},
    };
    for (const auto& file : files)
        EXPECT_EQ(PlistCodec::fromData(file.file).isValid(), file.readable) << file.what;
    EXPECT_EQ(PlistCodec::fromData(sharedText).toList().value(99), QStringLiteral("city"));
    EXPECT_EQ(nesting(PlistCodec::fromData(BinaryPlistFiles::chain(PlistXml::kMaxDepth + 1))), PlistXml::kMaxDepth);
}

// A trailer may claim any count of objects: one that claims more than the file holds bytes for is
// refused before anything is made for them (the check once made 33 bytes for each, so a sparse
// gigabyte of a store ended the app at every start).
TEST(PlistCodecTest, BinaryFilesClaimingMoreObjectsThanTheyHoldAreRefused)
{
    for (const qint64 size : {qint64(41), qint64(4096), qint64(1) << 20})
        EXPECT_FALSE(PlistCodec::fromData(BinaryPlistFiles::claimingEveryByte(size)).isValid()) << size;
    // One object of one byte, as many as the room before the table holds, still reads.
    EXPECT_EQ(PlistCodec::fromData(BinaryPlistFiles::file({"\x09"})), QVariant(true));
}

// libplist finds an array's item by walking from its first one: read by index, a million items
// took hours.
TEST(PlistCodecTest, ABinaryListOfAMillionItemsReadsWhole)
{
    const QByteArray file
        = BinaryPlistFiles::file({BinaryPlistFiles::array(QList<int>(1000000, 1)), QByteArray("\x10\x07", 2)});
    const QVariantList list = PlistCodec::fromData(file).toList();
    ASSERT_EQ(list.size(), 1000000);
    EXPECT_EQ(list.first(), 7);
    EXPECT_EQ(list.last(), 7);
}

// Our writer names no entity; one declared in a file (a few bytes referenced thousands of times
// made 154 kB into 200 million characters) or one that was never declared makes it damaged.
TEST(PlistCodecTest, XmlNamingEntitiesOfItsOwnIsDamaged)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray writersType = "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    const QByteArray declaring = "<!DOCTYPE plist [ <!ENTITY a \"xx\"> ]>\n";
    const struct {
        const char* what;
        QByteArray file;
        bool readable;
    } files[] = {
        {"the writer's own", PlistCodec::toXml(QVariantMap{{QStringLiteral("a"), QStringLiteral("x\ry")}}), true},
        {"XML's five and character references",
            head + writersType + "<plist version=\"1.0\"><string>&lt;&gt;&amp;&apos;&quot;&#x41;&#66;</string></plist>",
            true},
        {"an entity declared and used", head + declaring + "<plist version=\"1.0\"><string>&a;</string></plist>",
            false},
        {"an entity declared, never used", head + declaring + "<plist version=\"1.0\"><string>a</string></plist>",
            false},
        {"a parameter entity declared",
            head + "<!DOCTYPE plist [ <!ENTITY % p \"x\"> ]><plist version=\"1.0\"><true/></plist>", false},
        {"an undeclared entity in a text", head + writersType + "<plist version=\"1.0\"><string>a&b;c</string></plist>",
            false},
        {"an undeclared entity in a key",
            head + writersType + "<plist version=\"1.0\"><dict><key>&k;</key><true/></dict></plist>", false},
    };
    for (const auto& file : files)
        EXPECT_EQ(PlistCodec::fromData(file.file).isValid(), file.readable) << file.what;
    EXPECT_EQ(PlistCodec::fromData(files[1].file), QVariant(QStringLiteral("<>&'\"AB")));
}

// The reader checks each attribute of a tag against every earlier one: 29,598 of them on the
// plist's tag held the start for seconds. One, the plist's version, is all a plist has; more are
// told by their count, where a quoted value, a comment or a declaration may hold '>' or '='.
TEST(PlistCodecTest, XmlTagsWithMoreThanThePlistsVersionAreDamaged)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray writersType = "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    const struct {
        const char* what;
        QByteArray file;
        bool readable;
    } files[] = {
        {"the writer's own", head + writersType + "<plist version=\"1.0\"><dict/></plist>", true},
        {"no attribute at all", head + "<plist><true/></plist>", true},
        {"'=', '>' and quotes in texts, comments and character data",
            head + writersType
                + "<!-- a=\"1\" b='2' > --><plist version=\"1.0\"><array><string>a=1 \" b=2 '</string>"
                  "<string><![CDATA[<c d=\"3\" e=\"4\">]]></string></array></plist>",
            true},
        {"a second on the plist's tag", head + "<plist version=\"1.0\" a=\"\"><dict/></plist>", false},
        {"one on a value's tag", head + "<plist version=\"1.0\"><dict a=\"\"/></plist>", false},
        {"one on each of two tags", head + "<plist><array a=\"\"><true b=\"\"/></array></plist>", false},
        {"a second behind a value holding '>'", head + "<plist version='>' a=\"x\"><dict/></plist>", false},
    };
    for (const auto& file : files)
        EXPECT_EQ(PlistCodec::fromData(file.file).isValid(), file.readable) << file.what;
}

// A value nested deeper than a plist may be is written without what lies too deep, so that the
// store's file reads back rather than overflowing the writer's stack.
TEST(PlistCodecTest, WritingLeavesOutWhatIsNestedTooDeep)
{
    QVariant deep = QVariantList();
    for (int i = 0; i < 5000; ++i)
        deep = QVariantList{deep, i};
    const QByteArray written
        = PlistCodec::toXml(QVariantMap{{QStringLiteral("kept"), 1}, {QStringLiteral("deep"), deep}});
    const QVariantMap read = PlistCodec::fromData(written).toMap();
    EXPECT_EQ(read.value(QStringLiteral("kept")), 1);
    EXPECT_EQ(nesting(read.value(QStringLiteral("deep"))), PlistXml::kMaxDepth - 1);
    EXPECT_EQ(PlistCodec::toXml(read), written);
}

TEST(PlistCodecTest, GarbageIsNoPropertyList)
{
    EXPECT_FALSE(PlistCodec::fromData("not a plist").isValid());
    EXPECT_FALSE(PlistCodec::fromData(QByteArray()).isValid());
    EXPECT_FALSE(PlistCodec::fromData("<?xml version=\"1.0\"?><plist><dict><key>a</key>").isValid());
}

TEST(PlistCodecTest, BinaryTextsAndKeysEndAtTheirFirstNulAsTheyAreWrittenBack)
{
    // {"city": "x\0y", "北京": 2, "k\0x": 3} in the binary form, whose texts carry their length.
    const char file[] = "\x62\x70\x6c\x69\x73\x74\x30\x30\xd3\x01\x02\x03\x04\x05\x06\x54"
                        "\x63\x69\x74\x79\x62\x53\x17\x4e\xac\x53\x6b\x00\x78\x53\x78\x00"
                        "\x79\x10\x02\x10\x03\x08\x0f\x14\x19\x1d\x21\x23\x00\x00\x00\x00"
                        "\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x07\x00\x00\x00\x00"
                        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x25";
    const QVariantMap read = PlistCodec::fromData(QByteArray(file, sizeof file - 1)).toMap();
    const QVariantMap expected{
        {QStringLiteral("city"), QStringLiteral("x")}, {QStringLiteral("北京"), 2}, {QStringLiteral("k"), 3}};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(PlistCodec::fromData(PlistCodec::toXml(read)).toMap(), read);
}

TEST(PlistCodecTest, BinaryFilesWithAUtf16KeyHoldingANulAreUnreadable)
{
    // libplist keeps such a key at its full length but copies it only up to the NUL, so
    // neither its getter nor its writer can give it; the file reads as a damaged one does.
    const struct {
        const char* what;
        const char* hex;
    } unreadable[] = {
        {"a key that starts with it",
            "62706c6973743030d10102640000004b65752f545178080b140000000000"
            "000101000000000000000300000000000000000000000000000016"},
        {"a key of a dictionary inside a list",
            "62706c6973743030a101d10203630061006200001001080a0d1400000000000001010000000000000004000000000000000000"
            "00000000000016"},
        {"a key whose length comes after its marker",
            "62706c6973743030d101026f101053174eac5e02671d9633533a5efa56fd8def516b5341516b53f75927697c00001002080b2e"
            "0000000000000101000000000000000300000000000000000000000000000030"},
    };
    for (const auto& file : unreadable)
        EXPECT_FALSE(PlistCodec::fromData(QByteArray::fromHex(file.hex)).isValid()) << file.what;

    // The same list with a whole key reads.
    const QVariant whole = PlistCodec::fromData(
        QByteArray::fromHex("62706c6973743030a101d10203630061006220ac1001080a0d1400000000000001010000000000000004000000"
                            "00000000000000000000000016"));
    EXPECT_EQ(whole, QVariant(QVariantList{QVariantMap{{QStringLiteral("ab€"), 1}}}));
}

TEST(PlistCodecTest, TextsAreWrittenSoThatTheFileReadsBack)
{
    // Control characters, a NUL and a lone surrogate half have no place in XML text.
    const QVariantMap written{
        {QStringLiteral("name"), QStringLiteral("a\u0001b") + QChar(0xD800) + QStringLiteral("c\td\r\ne\rf")},
        {QStringLiteral("cookie"), QString::fromUtf8("x\0y", 3)}, {QStringLiteral("k\u0002"), 1}};
    const QVariantMap read = PlistCodec::fromData(PlistCodec::toXml(written)).toMap();
    const QVariantMap expected{{QStringLiteral("name"), QStringLiteral("abc\td\r\ne\rf")},
        {QStringLiteral("cookie"), QStringLiteral("x")}, {QStringLiteral("k"), 1}};
    EXPECT_EQ(read, expected);
}

TEST(BundleInfoTest, ReadsTheCustomKeysAndUrlSchemes)
{
    EXPECT_EQ(BundleInfo::stringForKey("MVTBundleAppType"), "301");
    EXPECT_FALSE(BundleInfo::stringForKey("MVTBundleTerminalType").isEmpty());
    EXPECT_FALSE(BundleInfo::urlSchemes().isEmpty());
}

TEST(AppConfigTest, EnvironmentAndOverridesWinOverTheSettingsFile)
{
    EXPECT_FALSE(AppConfig::host("interface").isEmpty());
    qputenv("MOVANTA_HOST_ORDERS", "http://127.0.0.1:9/");
    EXPECT_EQ(AppConfig::host("orders"), "http://127.0.0.1:9");
    AppConfig::setOverride("host.orders", "http://127.0.0.1:10");
    EXPECT_EQ(AppConfig::host("orders"), "http://127.0.0.1:10");
    AppConfig::clearOverrides();
    qunsetenv("MOVANTA_HOST_ORDERS");
    EXPECT_EQ(AppConfig::environmentName("screen.height"), "MOVANTA_SCREEN_HEIGHT");
}
