#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

class UIApplication;

// URLs opened into the application: the payment app's return (host "SafePay") is ours, also
// when it is what starts the application.
class MVTURLHandler
{
public:
    static const char* const kOpenURLNotification; // "MVTURLHandlerOpenURL"
    static const char* const kURLKey; // "kURL"

    static bool couldHandleURL(const QUrl& url);
    // Tells observers of every URL it could handle.
    static bool applicationOpenURLSourceApplicationAnnotation(
        UIApplication* application, const QUrl& url, const QString& sourceApplication, const QVariant& annotation);
    // A return while no payment driver exists in this run of the application: one is made
    // and verifies it, and a verified payment is told on the status bar.
    static void handleURLHostAlipay(const QUrl& url);
    static bool compareHost(const QString& host, const QString& string);
};
