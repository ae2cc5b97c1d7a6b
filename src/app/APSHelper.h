#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Registers the device for remote notifications, keeps its token, and turns a received
// payload into what it asks for: an order, the booking reminder, a web page, the feedback
// conversation or an activity's rules.
class APSHelper
{
public:
    static void registerForRemoteNotifications();
    static void unregisterForRemoteNotifications();

    static void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken);
    static void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString& error);
    static void applicationDidReceiveRemoteNotification(const QVariantMap& payload);

    static void handleMVTDictionary(const QVariant& dictionary);
    static void handleOrder(int subCode, const QVariantMap& data);
    static void handleTrace(int subCode, const QVariantMap& data);
    static void handleFeed(int subCode, const QVariantMap& data);
    static void handleNews(int subCode, const QVariantMap& data);
};
