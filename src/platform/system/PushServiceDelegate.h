#pragma once

#include "platform/base/Trackable.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// What the push service tells the application: the device token after a registration, a
// failed registration, and a notification that arrived.
class PushServiceDelegate : public virtual Trackable
{
public:
    virtual ~PushServiceDelegate() = default;
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken)
    {
        (void)deviceToken;
    }
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString& error) { (void)error; }
    virtual void applicationDidReceiveRemoteNotification(const QVariantMap& payload) { (void)payload; }
};
