/*
 * Simulates push registration around a random token kept in a private file. Registering queues a
 * timer, which loads or makes the token and tells the delegate of success or failure. A generation
 * number ties each timer to its registration, so an outdated one stays silent. Incoming
 * notifications go straight to the delegate while registered.
 */
#include "platform/system/PushService.h"

#include "platform/base/AppPaths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/KeptFile.h"

#include <QRandomGenerator>
#include <QTimer>

#include <optional>

namespace
{
const KeptFile kPushTokenFile{AppPaths::privatePath, QStringLiteral("push-device-token")};
} // namespace

PushService* PushService::sharedService()
{
    static PushService* shared = new PushService;
    return shared;
}

QString PushService::tokenPath()
{
    return kPushTokenFile.path();
}

QByteArray PushService::deviceToken()
{
    const QString path = tokenPath();
    const std::optional<QByteArray> stored = BoundedFile::read(path, kTokenSize);
    // Only a file of exactly 32 bytes counts as a token.
    if (stored && stored->size() == kTokenSize)
        return *stored;
    // A missing or damaged token is made anew; the service would hand out a new one too.
    QByteArray token(kTokenSize, Qt::Uninitialized);
    QRandomGenerator::system()->generate(token.begin(), token.end());
    if (!AppPaths::makePrivateDirectory(AppPaths::privatePath()))
        return QByteArray();
    // A token that could not be stored is not handed out, since the next call would make a
    // different one; the empty result signals the failure.
    if (!AtomicFile::write(path, token))
        return QByteArray();
    return token;
}

void PushService::registerForRemoteNotifications()
{
    m_registered = true;
    // Two quick registrations give generations 1 and 2; the first timer sees 2 and returns, so the
    // delegate gets one answer.
    const quint64 generation = ++m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        // An unregistration in between wins.
        if (generation != m_generation || !m_registered)
            return;
        const QByteArray token = deviceToken();
        PushServiceDelegate* target = m_delegate.get();
        if (!target)
            return;
        if (token.isEmpty())
            target->applicationDidFailToRegisterForRemoteNotificationsWithError(
                QStringLiteral("the device token could not be stored"));
        else
            target->applicationDidRegisterForRemoteNotificationsWithDeviceToken(token);
    });
}

void PushService::unregisterForRemoteNotifications()
{
    m_registered = false;
    // Outdates a queued timer even if a new registration follows before it fires. The stored token
    // stays, so that registration reports the same one.
    ++m_generation;
}

// An unregistered device hears nothing, as with the real service.
void PushService::deliverRemoteNotification(const QVariantMap& payload)
{
    if (!m_registered)
        return;
    if (PushServiceDelegate* target = m_delegate.get())
        target->applicationDidReceiveRemoteNotification(payload);
}
