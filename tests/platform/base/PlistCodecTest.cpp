#include "platform/base/PlistCodec.h"
#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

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

TEST(PlistCodecTest, GarbageIsNoPropertyList)
{
    EXPECT_FALSE(PlistCodec::fromData("not a plist").isValid());
    EXPECT_FALSE(PlistCodec::fromData(QByteArray()).isValid());
    EXPECT_FALSE(PlistCodec::fromData("<?xml version=\"1.0\"?><plist><dict><key>a</key>").isValid());
}

TEST(PlistCodecTest, TextEndsAtItsFirstNulAsItIsWrittenBack)
{
    const char file[] = "<plist version=\"1.0\"><dict><key>city</key><string>北\0京</string></dict></plist>";
    const QVariantMap read = PlistCodec::fromData(QByteArray(file, sizeof file - 1)).toMap();
    EXPECT_EQ(read.value("city").toString(), QStringLiteral("北"));
    EXPECT_EQ(PlistCodec::fromData(PlistCodec::toXml(read)).toMap(), read);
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
