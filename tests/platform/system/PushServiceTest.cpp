/*
 * Exercises the shared push service through a delegate that records what it hears. Registration is
 * answered later from the event loop with a 32-byte token kept in a file, while notifications go
 * straight to the delegate during the delivery call. The service outlives each test, so the
 * fixture attaches its recorder and deletes the token file beforehand, then undoes both
 * afterwards.
 */
#include "platform/system/PushService.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class RecordingPushDelegate : public PushServiceDelegate
{
public:
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) override
    {
        tokens.append(token);
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString& error) override
    {
        errors.append(error);
    }
    void applicationDidReceiveRemoteNotification(const QVariantMap& payload) override { payloads.append(payload); }

    QList<QByteArray> tokens;
    QStringList errors;
    QList<QVariantMap> payloads;
};

class PushServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a stored token the service has to make one, so no test inherits another's.
        QFile::remove(PushService::tokenPath());
        service->setDelegate(&delegate);
    }
    void TearDown() override
    {
        service->unregisterForRemoteNotifications();
        // The delegate is a member of the fixture and dies with it, so the shared service must let
        // go of it here.
        service->setDelegate(nullptr);
        QFile::remove(PushService::tokenPath());
    }

    PushService* service = PushService::sharedService();
    RecordingPushDelegate delegate;
};
} // namespace

TEST_F(PushServiceTest, RegistrationHandsOverOneLastingPrivateToken)
{
    service->registerForRemoteNotifications();
    EXPECT_TRUE(service->isRegistered());
    // The call itself reports nothing; the token comes once the event loop runs.
    EXPECT_TRUE(delegate.tokens.isEmpty());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.tokens.size() == 1; }));
    const QByteArray token = delegate.tokens[0];
    EXPECT_EQ(token.size(), 32);
    const auto mode = std::filesystem::status(PushService::tokenPath().toStdString()).permissions();
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    service->registerForRemoteNotifications();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.tokens.size() == 2; }));
    // A second registration reports again, with the stored token and not a new one.
    EXPECT_EQ(delegate.tokens[1], token);
    EXPECT_TRUE(delegate.errors.isEmpty());
}

TEST_F(PushServiceTest, UnregisteringFirstStopsTheTokenAndTheNotifications)
{
    service->registerForRemoteNotifications();
    service->unregisterForRemoteNotifications();
    EXPECT_FALSE(service->isRegistered());
    // Delivered while unregistered, this payload is dropped and not kept for the later
    // registration, which sees just one payload below.
    service->deliverRemoteNotification({{QStringLiteral("mvt"), QVariantMap()}});
    TestSupport::spin(50);
    EXPECT_TRUE(delegate.tokens.isEmpty());
    EXPECT_TRUE(delegate.payloads.isEmpty());

    service->registerForRemoteNotifications();
    service->deliverRemoteNotification({{QStringLiteral("mvt"), QVariantMap()}});
    EXPECT_EQ(delegate.payloads.size(), 1);
}

TEST_F(PushServiceTest, ADamagedTokenIsMadeAnew)
{
    QFile damaged(PushService::tokenPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Five bytes instead of 32, so the service replaces the file's content.
    damaged.write("short");
    damaged.close();
    service->registerForRemoteNotifications();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.tokens.size() == 1; }));
    EXPECT_EQ(delegate.tokens[0].size(), 32);
    QFile stored(PushService::tokenPath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), delegate.tokens[0]);
}
