#include "ScriptedPositionSource.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/system/FixedPositionInfoSource.h"
#include "platform/system/LocationManager.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace
{

class RecordingDelegate : public LocationManagerDelegate
{
public:
    void locationManagerDidUpdateToLocationFromLocation(
        LocationManager* manager, const QGeoPositionInfo& newLocation, const QGeoPositionInfo& oldLocation) override
    {
        (void)manager;
        fixes.push_back(newLocation);
        previous.push_back(oldLocation);
    }
    void locationManagerDidFailWithError(LocationManager* manager, int errorCode) override
    {
        (void)manager;
        errors.push_back(errorCode);
    }
    std::vector<QGeoPositionInfo> fixes;
    std::vector<QGeoPositionInfo> previous;
    std::vector<int> errors;
};

// One RMC sentence with its checksum.
QByteArray rmc(const char* time, const char* latitude, const char* longitude)
{
    const QByteArray body
        = QByteArray("GPRMC,") + time + ",A," + latitude + ",N," + longitude + ",E,0.0,0.0,141226,,,A";
    char checksum = 0;
    for (char c : body)
        checksum ^= c;
    return "$" + body + "*" + QByteArray::number(static_cast<uchar>(checksum), 16).rightJustified(2, '0').toUpper()
        + "\r\n";
}

class LocationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { manager.setDelegate(&delegate); }
    void TearDown() override { AppConfig::clearOverrides(); }

    RecordingDelegate delegate;
    LocationManager manager;
};

TEST_F(LocationManagerTest, FixedPositionFromSettings)
{
    AppConfig::setOverride(QStringLiteral("location.fixed"), QStringLiteral("31.2304, 121.4737"));
    manager.startUpdatingLocation();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.fixes.empty(); }));
    EXPECT_DOUBLE_EQ(delegate.fixes[0].coordinate().latitude(), 31.2304);
    EXPECT_DOUBLE_EQ(delegate.fixes[0].coordinate().longitude(), 121.4737);
    EXPECT_FALSE(delegate.previous[0].isValid());
    EXPECT_DOUBLE_EQ(manager.location().coordinate().latitude(), 31.2304);
    EXPECT_NE(qobject_cast<FixedPositionInfoSource*>(manager.source()), nullptr);
}

TEST_F(LocationManagerTest, NmeaFileIsReplayed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.nmea"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rmc("120000.00", "3113.8250", "12128.4221"));
    file.write(rmc("120001.00", "3114.8250", "12128.4221"));
    file.close();
    AppConfig::setOverride(QStringLiteral("location.nmeaFile"), path);
    manager.startUpdatingLocation();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.fixes.size() >= 2; }, 8000));
    EXPECT_NEAR(delegate.fixes[0].coordinate().latitude(), 31.230417, 1e-5);
    EXPECT_NEAR(delegate.fixes[0].coordinate().longitude(), 121.473702, 1e-5);
    EXPECT_NEAR(delegate.fixes[1].coordinate().latitude(), 31.247083, 1e-5);
    EXPECT_NEAR(delegate.previous[1].coordinate().latitude(), 31.230417, 1e-5);
}

TEST_F(LocationManagerTest, DistanceFilterAndStop)
{
    auto* source = new ScriptedPositionSource;
    manager.setSource(source);
    manager.setDistanceFilter(500);
    manager.startUpdatingLocation();
    EXPECT_TRUE(source->running());

    const QGeoPositionInfo start = ScriptedPositionSource::fixAt(31.23, 121.47);
    QGeoPositionInfo near = start;
    near.setCoordinate(start.coordinate().atDistanceAndAzimuth(300, 90));
    QGeoPositionInfo far = start;
    far.setCoordinate(start.coordinate().atDistanceAndAzimuth(600, 90));
    source->emitFix(start);
    source->emitFix(near);
    source->emitFix(far);
    ASSERT_EQ(delegate.fixes.size(), 2u);
    EXPECT_EQ(delegate.fixes[1].coordinate(), far.coordinate());
    EXPECT_EQ(delegate.previous[1].coordinate(), start.coordinate());

    manager.stopUpdatingLocation();
    EXPECT_FALSE(source->running());
    source->emitFix(ScriptedPositionSource::fixAt(40.0, 116.0));
    source->emitError(QGeoPositionInfoSource::AccessError);
    EXPECT_EQ(delegate.fixes.size(), 2u);
    EXPECT_TRUE(delegate.errors.empty());

    // A new start reports its first fix even where the last run ended.
    manager.startUpdatingLocation();
    source->emitFix(far);
    ASSERT_EQ(delegate.fixes.size(), 3u);
    EXPECT_EQ(delegate.previous[2].coordinate(), far.coordinate());
}

TEST_F(LocationManagerTest, ErrorsAreReportedAsCodes)
{
    auto* source = new ScriptedPositionSource;
    manager.setSource(source);
    manager.startUpdatingLocation();
    source->emitError(QGeoPositionInfoSource::UpdateTimeoutError);
    source->emitError(QGeoPositionInfoSource::AccessError);
    EXPECT_EQ(delegate.errors, (std::vector<int>{LocationManager::ErrorLocationUnknown, LocationManager::ErrorDenied}));

    // A delegate that is gone hears nothing.
    {
        RecordingDelegate shortLived;
        manager.setDelegate(&shortLived);
    }
    source->emitFix(ScriptedPositionSource::fixAt(31.23, 121.47));
    EXPECT_TRUE(delegate.fixes.empty());
}

TEST(FixedPositionInfoSourceTest, ReadsPositionTexts)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {{"31.23,121.47", true}, {" -33.86 , 151.21 ", true}, {"31.23", false}, {"a,b", false},
        {"91,0", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FixedPositionInfoSource::coordinateFromText(QString::fromLatin1(c.text)).isValid(), c.valid)
            << c.text;
}

} // namespace
