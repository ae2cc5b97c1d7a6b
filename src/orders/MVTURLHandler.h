#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

class UIApplication;

// URLs opened into the application: the pay app's return (host "SafePay") is ours.
class MVTURLHandler
{
public:
    static const char* const kOpenURLNotification; // "MVTURLHandlerOpenURL"
    static const char* const kURLKey; // "kURL"

    static bool couldHandleURL(const QUrl& url);
    // Tells observers of every URL it could handle.
    static bool applicationOpenURLSourceApplicationAnnotation(
        UIApplication* application, const QUrl& url, const QString& sourceApplication, const QVariant& annotation);
};
