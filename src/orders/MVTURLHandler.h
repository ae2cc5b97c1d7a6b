#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

class MVTSignVerify;
class UIApplication;

// URLs opened into the application: the payment app's return (host "SafePay") is ours, also
// when it is what starts the application.
class MVTURLHandler
{
public:
    static const char* const kOpenURLNotification; // "MVTURLHandlerOpenURL"
    static const char* const kURLKey; // "kURL"
    // The application's container holds the orders whose payment was told in this run.
    static const char* const kToldPaidKey;

    static bool couldHandleURL(const QUrl& url);
    // Tells observers of every URL it could handle.
    static bool applicationOpenURLSourceApplicationAnnotation(
        UIApplication* application, const QUrl& url, const QString& sourceApplication, const QVariant& annotation);
    // A return while no payment driver exists in this run of the application: one is made
    // and verifies it, and a verified payment is told on the status bar.
    static void handleURLHostAlipay(const QUrl& url);
    // At start: the returns an earlier run kept unverified are sent again, and a payment they
    // prove is told on the status bar as a return that starts the application is.
    static void verifyKeptReturns();
    static bool compareHost(const QString& host, const QString& string);

private:
    // "%@ 订单支付成功，点击查看详情" for the order the verification names, once per order in
    // a run; its tap opens the order, except one of channel "w".
    static void tellPaid(const MVTSignVerify& verify);
};
