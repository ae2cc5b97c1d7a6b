#pragma once

#include <QList>
#include <QUrl>

// Hands addresses outside the application (store pages, other apps, "tel:") to the system.
// Tests switch recording on, so that nothing leaves the process and they can see what would.
class UrlOpener
{
public:
    // False for an empty or unusable address, which is never handed on. A payment app address
    // starts the payment app's program with it as the one argument.
    static bool openURL(const QUrl& url);
    // Whether an address could be opened: an "alipay" one only when the payment app (the
    // program the setting "payapp.program" names) is installed.
    static bool canOpenURL(const QUrl& url);

    static bool isRecording();
    static void setRecording(bool recording);
    static QList<QUrl> recordedURLs();
    static void clearRecordedURLs();
};
