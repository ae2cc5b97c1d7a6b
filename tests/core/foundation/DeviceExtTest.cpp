/*
 * Checks how DeviceExt finds and keeps the device identifier, and its hardware address, model and
 * screen readings. The identifier comes from a value remembered in the process, then from the
 * keychain item "uniqueId", and is newly made and stored if neither exists; on system versions
 * before 7 a usable hardware address decides instead. The tests steer this through AppConfig
 * overrides, the keychain file and resetForTesting, which makes DeviceExt forget its remembered
 * value as a new start would. One test starts this same program again to check the identifier
 * across real processes.
 */
#include "core/foundation/DeviceExt.h"

#include "SettingsTest.h"

#include "core/foundation/StringExt.h"
#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/KeychainItem.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkInterface>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace
{

// Set by the parent test for its child process; its presence is what tells the two apart.
const char* const kPrintVariable = "MOVANTA_PRINT_DEVICE_ID";

// The shape of an MD5 digest in text: exactly 32 lower-case hex digits.
bool isDigest(const QString& text)
{
    return QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(text).hasMatch();
}

// An interface with a real (non-zero, six-byte) hardware address, or "".
QString interfaceWithAddress()
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QString address = interface.hardwareAddress();
        // Six parts rule out interfaces with no address or a longer one, and the zero address, as
        // loopback has, identifies nothing.
        if (address.split(':').size() == 6 && address != QLatin1String("00:00:00:00:00:00"))
            return interface.name();
    }
    return QString();
}

// Reads the item through KeychainItem and not through DeviceExt, so a test can compare what is
// stored with what DeviceExt returns. Null when nothing is stored.
QString storedIdentifier()
{
    return KeychainItem(QStringLiteral("uniqueId")).account();
}

// Gives each test a start with no overrides, no keychain file and no remembered identifier. Both
// the file and the remembered value have to go: either one alone would carry an identifier over
// from the test before.
class DeviceExtTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        AppConfig::clearOverrides();
        QFile::remove(KeychainItem::storePath());
        DeviceExt::resetForTesting();
    }
    void TearDown() override
    {
        QFile::remove(KeychainItem::storePath());
        DeviceExt::resetForTesting();
        // The base class cleans up last, after the keychain file and the remembered identifier are
        // gone.
        SettingsTest::TearDown();
    }
};

} // namespace

TEST_F(DeviceExtTest, IdentifierIsStableWithinAProcessAndStoredInTheKeychain)
{
    const QString first = DeviceExt::uniqueDeviceIdentifier();
    EXPECT_TRUE(isDigest(first)) << first.toStdString();
    EXPECT_EQ(DeviceExt::uniqueDeviceIdentifier(), first);
    EXPECT_EQ(storedIdentifier(), first);
    // Even when the item changes behind its back, the process keeps its identifier.
    KeychainItem(QStringLiteral("uniqueId")).setAccount("ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(DeviceExt::uniqueDeviceIdentifier(), first);
}

TEST_F(DeviceExtTest, ANewStartReadsTheStoredItem)
{
    const QString first = DeviceExt::uniqueDeviceIdentifier();
    // Forgets the remembered value but leaves the item, so the equality below can hold only
    // through the keychain.
    DeviceExt::resetForTesting();
    EXPECT_EQ(DeviceExt::uniqueDeviceIdentifier(), first);
}

TEST_F(DeviceExtTest, ANewIdentifierOnlyWhenTheItemIsGone)
{
    const QString first = DeviceExt::uniqueDeviceIdentifier();
    // The item must be deleted and the memory cleared. With just the first step the process would
    // go on returning its remembered identifier.
    ASSERT_TRUE(KeychainItem(QStringLiteral("uniqueId")).reset());
    DeviceExt::resetForTesting();
    const QString second = DeviceExt::uniqueDeviceIdentifier();
    EXPECT_TRUE(isDigest(second));
    EXPECT_NE(second, first);
    EXPECT_EQ(storedIdentifier(), second);
}

TEST_F(DeviceExtTest, AnUnreadableItemCountsAsMissing)
{
    {
        // The inner scope closes the file, so the garbage is on disk before DeviceExt looks for
        // the item.
        QFile file(KeychainItem::storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("garbage");
    }
    const QString made = DeviceExt::uniqueDeviceIdentifier();
    EXPECT_TRUE(isDigest(made));
    EXPECT_EQ(storedIdentifier(), made);
}

TEST_F(DeviceExtTest, AnEmptyItemCountsAsMissing)
{
    // An item that exists with an empty account must not be returned as the identifier; a new one
    // is made and replaces it.
    ASSERT_TRUE(KeychainItem(QStringLiteral("uniqueId")).setAccount(""));
    const QString made = DeviceExt::uniqueDeviceIdentifier();
    EXPECT_TRUE(isDigest(made));
    EXPECT_EQ(storedIdentifier(), made);
}

// Run by the test below in a second process (without the fixture, which would delete
// the stored item); does nothing in an ordinary run.
TEST(DeviceExtChildTest, PrintIdentifierForParent)
{
    if (!qEnvironmentVariableIsSet(kPrintVariable))
        GTEST_SKIP() << "only run by SecondProcessGivesTheSameIdentifier";
    // The prefix lets the parent pick the identifier out of the test framework's own output on the
    // same stream.
    std::printf("DEVICE_ID=%s\n", qPrintable(DeviceExt::uniqueDeviceIdentifier()));
    std::fflush(stdout);
}

TEST_F(DeviceExtTest, SecondProcessGivesTheSameIdentifier)
{
    // Keeps a child process from starting children of its own, should this test ever run there.
    if (qEnvironmentVariableIsSet(kPrintVariable))
        GTEST_SKIP();
    // The parent asks first, so the item is already stored when the child starts.
    const QString first = DeviceExt::uniqueDeviceIdentifier();
    const auto runChild = [] {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kPrintVariable), QStringLiteral("1"));
        // Hands the parent's current HOME to the child under a name of its own. The comparison
        // makes sense only if both processes use the same keychain file.
        environment.insert(QStringLiteral("MOVANTA_TEST_HOME"), qEnvironmentVariable("HOME"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=DeviceExtChildTest.PrintIdentifierForParent")});
        // The lambda returns a value, so the ASSERT macros, which return nothing, cannot be used
        // here. On failure it carries on and returns whatever was captured.
        EXPECT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLatin1(child.readAllStandardOutput());
        // Captures up to the next white space. An empty identifier still matches, and is then
        // caught by the comparisons below.
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("DEVICE_ID=(\\S*)")).match(output);
        EXPECT_TRUE(match.hasMatch()) << output.toStdString();
        return match.captured(1);
    };
    EXPECT_EQ(runChild(), first);
    // With the item gone, the next start makes a new one, which the start after keeps.
    ASSERT_TRUE(KeychainItem(QStringLiteral("uniqueId")).reset());
    // The parent is not reset and still remembers the first identifier, so the new one has to come
    // from the child. The last run then shows that it was stored.
    const QString renewed = runChild();
    EXPECT_TRUE(isDigest(renewed));
    EXPECT_NE(renewed, first);
    EXPECT_EQ(runChild(), renewed);
}

TEST_F(DeviceExtTest, BeforeSevenTheHardwareAddressDecides)
{
    const QString name = interfaceWithAddress();
    if (name.isEmpty())
        GTEST_SKIP() << "no interface with a hardware address on this machine";
    // Both overrides must be in place before the first call, since the identifier is remembered
    // from then on.
    AppConfig::setOverride("device.systemVersion", "6.1.3");
    AppConfig::setOverride("device.macInterface", name);
    const QString mac = DeviceExt::macaddress();
    const QString identifier = DeviceExt::uniqueDeviceIdentifier();
    // On this path the identifier is computed from the address and the bundle identifier, so it
    // comes out the same after a reset with nothing in the keychain.
    EXPECT_EQ(identifier, StringExt::stringFromMD5(mac + BundleInfo::bundleIdentifier()));
    EXPECT_TRUE(storedIdentifier().isNull()); // nothing stored on this path
    DeviceExt::resetForTesting();
    EXPECT_EQ(DeviceExt::uniqueDeviceIdentifier(), identifier);
}

TEST_F(DeviceExtTest, BeforeSevenWithoutAnAddressAStoredRandomIdentifier)
{
    AppConfig::setOverride("device.systemVersion", "6.1");
    AppConfig::setOverride("device.macInterface", "nosuchif0");
    // The failed interface lookup prints to standard output. Comparing the whole capture also
    // shows that the lookup is tried just once per identifier.
    testing::internal::CaptureStdout();
    const QString identifier = DeviceExt::uniqueDeviceIdentifier();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Error: if_nametoindex error\n");
    // Not the MD5 of "(null)" and the bundle identifier that every such machine shared.
    EXPECT_NE(identifier, StringExt::stringFromMD5("(null)" + BundleInfo::bundleIdentifier()));
    EXPECT_NE(identifier, StringExt::stringFromMD5(BundleInfo::bundleIdentifier()));
    EXPECT_TRUE(isDigest(identifier));
    EXPECT_EQ(storedIdentifier(), identifier);
    DeviceExt::resetForTesting();
    // The second start looks the interface up again before it falls back to the stored item; the
    // capture keeps that output out of the test log, and its text is not checked.
    testing::internal::CaptureStdout();
    EXPECT_EQ(DeviceExt::uniqueDeviceIdentifier(), identifier);
    testing::internal::GetCapturedStdout();
}

TEST_F(DeviceExtTest, BeforeSevenAZeroAddressIdentifiesNoMachine)
{
    const QNetworkInterface loopback = QNetworkInterface::interfaceFromName("lo");
    if (!loopback.isValid())
        GTEST_SKIP() << "no loopback interface named lo";
    AppConfig::setOverride("device.systemVersion", "6.0");
    AppConfig::setOverride("device.macInterface", "lo");
    // macaddress itself still reports the zeros; it is the identifier that refuses them and falls
    // back to a random, stored value.
    EXPECT_EQ(DeviceExt::macaddress(), "00:00:00:00:00:00");
    const QString identifier = DeviceExt::uniqueDeviceIdentifier();
    EXPECT_NE(identifier, StringExt::stringFromMD5("00:00:00:00:00:00" + BundleInfo::bundleIdentifier()));
    EXPECT_EQ(storedIdentifier(), identifier);
}

TEST_F(DeviceExtTest, MacAddressIsSixUpperCaseHexBytes)
{
    const QString name = interfaceWithAddress();
    if (name.isEmpty())
        GTEST_SKIP() << "no interface with a hardware address on this machine";
    AppConfig::setOverride("device.macInterface", name);
    const QString mac = DeviceExt::macaddress();
    EXPECT_TRUE(QRegularExpression("^([0-9A-F]{2}:){5}[0-9A-F]{2}$").match(mac).hasMatch()) << mac.toStdString();
    EXPECT_EQ(mac, QNetworkInterface::interfaceFromName(name).hardwareAddress().toUpper());
    // The global identifier hashes the address alone, without the bundle identifier that
    // uniqueDeviceIdentifier adds.
    EXPECT_EQ(DeviceExt::uniqueGlobalDeviceIdentifier(), StringExt::stringFromMD5(mac));
}

TEST_F(DeviceExtTest, MissingInterfacePrintsTheErrorLine)
{
    AppConfig::setOverride("device.macInterface", "nosuchif0");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(DeviceExt::macaddress().isNull());
    EXPECT_TRUE(DeviceExt::uniqueGlobalDeviceIdentifier().isNull());
    // Two lines, because each of the two calls looks the interface up for itself. Both return null
    // instead of a digest of an empty address.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: if_nametoindex error\nError: if_nametoindex error\n");
}

TEST_F(DeviceExtTest, AdvertisingIdentifierIsNewAtEveryCall)
{
    const QString first = DeviceExt::uniqueAdvertisingIdentifier();
    // Puts the two calls in different milliseconds, so the test does not demand distinct values
    // from calls closer together than that.
    QThread::msleep(2);
    const QString second = DeviceExt::uniqueAdvertisingIdentifier();
    EXPECT_TRUE(isDigest(first));
    EXPECT_TRUE(isDigest(second));
    EXPECT_NE(first, second);
}

TEST_F(DeviceExtTest, MachineAndSimulator)
{
    AppConfig::setOverride("device.machine", "iPhone5,2");
    EXPECT_EQ(DeviceExt::machine(), "iPhone5,2");
    AppConfig::setOverride("device.model", "iPhone Simulator");
    // The machine override is still a real phone's here, so the answer comes from the model.
    EXPECT_TRUE(DeviceExt::isSimulator());
    AppConfig::setOverride("device.model", "iPhone");
    EXPECT_FALSE(DeviceExt::isSimulator());
}

TEST_F(DeviceExtTest, ResolutionIsPointsTimesScale)
{
    AppConfig::setOverride("screen.height", "480");
    AppConfig::setOverride("screen.scale", "1");
    // Height and scale are overridden but the width is not, so a width of 320 points is expected
    // throughout.
    EXPECT_EQ(DeviceExt::resolution(), QSizeF(320, 480));
    EXPECT_EQ(DeviceExt::resolutionString(), "320*480");
    AppConfig::setOverride("screen.height", "568");
    AppConfig::setOverride("screen.scale", "2");
    // Both sides are multiplied by the scale: 320 x 2 = 640 and 568 x 2 = 1136.
    EXPECT_EQ(DeviceExt::resolution(), QSizeF(640, 1136));
    EXPECT_EQ(DeviceExt::resolutionString(), "640*1136");
    AppConfig::setOverride("screen.height", "480");
    AppConfig::setOverride("screen.scale", "2");
    // Changing the height back gives 480 x 2 = 960 at once, so the size is worked out at each call
    // and not remembered.
    EXPECT_EQ(DeviceExt::resolutionString(), "640*960");
}
