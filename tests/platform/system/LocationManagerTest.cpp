/*
 * Feeds LocationManager from a fixed setting, a replayed NMEA file and a scripted source, and
 * checks what its delegate is told. A fix travels from the source through the distance filter to
 * the delegate, turned to GCJ-02 inside the mainland and paired with the one handed out before it.
 * Expected points come from the same ChinaDatum conversion, so the tests show that it is applied,
 * not that its formula is right. The last test covers the parsing of position texts alone.
 */
#include "platform/system/LocationManager.h"

#include "ScriptedPositionSource.h"
#include "SettingsTest.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/system/FixedPositionInfoSource.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Both lists grow together, so previous[i] is the old location that came with fixes[i].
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
    // Latitude and longitude are degrees and minutes run together (ddmm.mmmm, dddmm.mmmm); the
    // hemispheres are fixed to north and east.
    const QByteArray body
        = QByteArray("GPRMC,") + time + ",A," + latitude + ",N," + longitude + ",E,0.0,0.0,141226,,,A";
    // NMEA's checksum is the XOR of the characters between "$" and "*", so neither sign may be in
    // body.
    char checksum = 0;
    for (char c : body)
        checksum ^= c;
    // The checksum takes two hex digits, so a small value is padded: 7 becomes "07".
    return "$" + body + "*" + QByteArray::number(static_cast<uchar>(checksum), 16).rightJustified(2, '0').toUpper()
        + "\r\n";
}

// A source's WGS-84 point as the manager hands it out: GCJ-02 inside the mainland.
QGeoCoordinate handedOut(const QGeoCoordinate& measured)
{
    const MapCoordinate gcj = ChinaDatum::wgs84ToGcj02(MapCoordinate{measured.latitude(), measured.longitude()});
    return QGeoCoordinate(gcj.latitude, gcj.longitude);
}

class LocationManagerTest : public SettingsTest<>
{
protected:
    void SetUp() override { manager.setDelegate(&delegate); }

    // Declared before manager and so destroyed after it: the manager never outlives its delegate.
    RecordingDelegate delegate;
    LocationManager manager;
};

TEST_F(LocationManagerTest, FixedPositionFromSettings)
{
    // The fixture has already built the manager, so the setting must take effect later than
    // construction.
    AppConfig::setOverride(QStringLiteral("location.fixed"), QStringLiteral("31.2304, 121.4737"));
    manager.startUpdatingLocation();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.fixes.empty(); }));
    // Shanghai's fix leaves in the mainland's datum, some 500 m from the measured point.
    const QGeoCoordinate expected = handedOut(QGeoCoordinate(31.2304, 121.4737));
    EXPECT_DOUBLE_EQ(delegate.fixes[0].coordinate().latitude(), expected.latitude());
    EXPECT_DOUBLE_EQ(delegate.fixes[0].coordinate().longitude(), expected.longitude());
    // Without a real shift between the two points, the equalities above would also pass for an
    // unconverted fix.
    EXPECT_GT(QGeoCoordinate(31.2304, 121.4737).distanceTo(expected), 300);
    EXPECT_FALSE(delegate.previous[0].isValid());
    EXPECT_DOUBLE_EQ(manager.location().coordinate().latitude(), expected.latitude());
    EXPECT_NE(qobject_cast<FixedPositionInfoSource*>(manager.source()), nullptr);
}

TEST_F(LocationManagerTest, NmeaFileIsReplayed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.nmea"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3113.8250 is 31 degrees and 13.8250 minutes, 31 + 13.8250 / 60 = 31.230417; 12128.4221 gives
    // 121.473702 likewise. The second sentence lies one minute of latitude further north, at
    // 31.247083.
    file.write(rmc("120000.00", "3113.8250", "12128.4221"));
    file.write(rmc("120001.00", "3114.8250", "12128.4221"));
    file.close();
    AppConfig::setOverride(QStringLiteral("location.nmeaFile"), path);
    manager.startUpdatingLocation();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.fixes.size() >= 2; }, 8000));
    const QGeoCoordinate first = handedOut(QGeoCoordinate(31.230417, 121.473702));
    // The expected degrees are rounded to six decimals, so an exact match is not possible; 1e-5
    // degrees of latitude is about a metre.
    EXPECT_NEAR(delegate.fixes[0].coordinate().latitude(), first.latitude(), 1e-5);
    EXPECT_NEAR(delegate.fixes[0].coordinate().longitude(), first.longitude(), 1e-5);
    EXPECT_NEAR(
        delegate.fixes[1].coordinate().latitude(), handedOut(QGeoCoordinate(31.247083, 121.473702)).latitude(), 1e-5);
    EXPECT_NEAR(delegate.previous[1].coordinate().latitude(), first.latitude(), 1e-5);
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
    // With a filter of 500 m, the fix 300 m east is dropped and the one at 600 m passes. The
    // distance counts from the last fix reported: measured from the dropped one, the third would
    // be only 300 m away and be lost too.
    near.setCoordinate(start.coordinate().atDistanceAndAzimuth(300, 90));
    QGeoPositionInfo far = start;
    far.setCoordinate(start.coordinate().atDistanceAndAzimuth(600, 90));
    source->emitFix(start);
    source->emitFix(near);
    source->emitFix(far);
    ASSERT_EQ(delegate.fixes.size(), 2u);
    EXPECT_EQ(delegate.fixes[1].coordinate(), handedOut(far.coordinate()));
    EXPECT_EQ(delegate.previous[1].coordinate(), handedOut(start.coordinate()));

    manager.stopUpdatingLocation();
    EXPECT_FALSE(source->running());
    // This point is hundreds of kilometres off, so the distance filter cannot be what silences it;
    // only the stop can.
    source->emitFix(ScriptedPositionSource::fixAt(40.0, 116.0));
    source->emitError(QGeoPositionInfoSource::AccessError);
    EXPECT_EQ(delegate.fixes.size(), 2u);
    EXPECT_TRUE(delegate.errors.empty());

    // A new start reports its first fix even where the last run ended.
    manager.startUpdatingLocation();
    source->emitFix(far);
    ASSERT_EQ(delegate.fixes.size(), 3u);
    // The restart forgets the filter's reference point but not the last location: a fix 0 m from
    // it is reported, with that same point as the old one.
    EXPECT_EQ(delegate.previous[2].coordinate(), handedOut(far.coordinate()));

    // Outside the mainland nothing is turned.
    const QGeoPositionInfo tokyo = ScriptedPositionSource::fixAt(35.6762, 139.6503);
    source->emitFix(tokyo);
    ASSERT_EQ(delegate.fixes.size(), 4u);
    EXPECT_EQ(delegate.fixes[3].coordinate(), tokyo.coordinate());
}

TEST_F(LocationManagerTest, ErrorsAreReportedAsCodes)
{
    auto* source = new ScriptedPositionSource;
    manager.setSource(source);
    manager.startUpdatingLocation();
    source->emitError(QGeoPositionInfoSource::UpdateTimeoutError);
    source->emitError(QGeoPositionInfoSource::AccessError);
    // The order shows the mapping: the timeout becomes ErrorLocationUnknown, the refused access
    // ErrorDenied.
    EXPECT_EQ(delegate.errors, (std::vector<int>{LocationManager::ErrorLocationUnknown, LocationManager::ErrorDenied}));

    // A delegate that is gone hears nothing.
    {
        RecordingDelegate shortLived;
        manager.setDelegate(&shortLived);
    }
    // The short-lived delegate went without being unset, so the manager must notice by itself or
    // this fix would reach a destroyed object. Nor does it return to the earlier delegate, whose
    // list stays empty.
    source->emitFix(ScriptedPositionSource::fixAt(31.23, 121.47));
    EXPECT_TRUE(delegate.fixes.empty());
}

TEST(FixedPositionInfoSourceTest, ReadsPositionTexts)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // Spaces around either number are accepted. "91,0" parses as two numbers but is invalid, as
    // latitude ends at 90.
    const Case cases[] = {{"31.23,121.47", true}, {" -33.86 , 151.21 ", true}, {"31.23", false}, {"a,b", false},
        {"91,0", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FixedPositionInfoSource::coordinateFromText(QString::fromLatin1(c.text)).isValid(), c.valid)
            << c.text;
}

} // namespace
