#pragma once

#include "platform/base/WeakRef.h"
#include "platform/system/PushServiceDelegate.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The push platform as far as this machine has one: a device token made once and kept in
// the private folder, handed to the delegate after each registration, and notifications
// delivered to the delegate by whoever plays the service (tests, the stand-in).
class PushService : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTokenSize = 32;

    static PushService* sharedService();

    PushServiceDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PushServiceDelegate* delegate) { m_delegate = delegate; }

    // The token (or the failure) reaches the delegate from the event loop, never before
    // this returns.
    void registerForRemoteNotifications();
    void unregisterForRemoteNotifications();
    bool isRegistered() const { return m_registered; }

    // Only while registered.
    void deliverRemoteNotification(const QVariantMap& payload);

    static QString tokenPath();

private:
    PushService() = default;
    // The stored token, made and stored on first use; empty when it cannot be kept.
    static QByteArray deviceToken();

    WeakRef<PushServiceDelegate> m_delegate;
    bool m_registered = false;
    quint64 m_generation = 0;
};
