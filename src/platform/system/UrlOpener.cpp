/*
 * Checks an address with canOpenURL, then either records it or hands it on: an alipay address to
 * the configured program, any other to the desktop's services. The recording flag and the list
 * live in one process-wide state. The check comes before the recording, so a recorded address is
 * one that passed it.
 */
#include "platform/system/UrlOpener.h"

#include "platform/base/AppConfig.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace
{
struct OpenerState {
    bool recording = false;
    QList<QUrl> recorded;
};

const QString kPayAppScheme = QStringLiteral("alipay");

QString payAppProgram()
{
    const QString program = AppConfig::value(QStringLiteral("payapp.program"));
    const QFileInfo file(program);
    // A missing path, a folder or a file without execute permission gives an empty string, which
    // canOpenURL reads as not installed.
    return !program.isEmpty() && file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

OpenerState& urlOpenerState()
{
    static OpenerState instance;
    return instance;
}
} // namespace

bool UrlOpener::openURL(const QUrl& url)
{
    if (!canOpenURL(url))
        return false;
    if (urlOpenerState().recording) {
        urlOpenerState().recorded.append(url);
        return true;
    }
    // The address goes to the program as one argument, never through a shell.
    if (url.scheme().compare(kPayAppScheme, Qt::CaseInsensitive) == 0)
        return QProcess::startDetached(payAppProgram(), {url.toString(QUrl::FullyEncoded)});
    return QDesktopServices::openUrl(url);
}

bool UrlOpener::canOpenURL(const QUrl& url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    if (url.scheme().compare(kPayAppScheme, Qt::CaseInsensitive) == 0)
        return !payAppProgram().isEmpty();
    return true;
}

bool UrlOpener::isRecording()
{
    return urlOpenerState().recording;
}

void UrlOpener::setRecording(bool recording)
{
    // Switching recording off keeps the list; clearRecordedURLs empties it.
    urlOpenerState().recording = recording;
}

QList<QUrl> UrlOpener::recordedURLs()
{
    return urlOpenerState().recorded;
}

void UrlOpener::clearRecordedURLs()
{
    urlOpenerState().recorded.clear();
}
