#include "platform/system/UrlOpener.h"

#include <QDesktopServices>

namespace
{
struct OpenerState {
    bool recording = false;
    QList<QUrl> recorded;
};

OpenerState& state()
{
    static OpenerState instance;
    return instance;
}
} // namespace

bool UrlOpener::openURL(const QUrl& url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    if (state().recording) {
        state().recorded.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool UrlOpener::isRecording()
{
    return state().recording;
}

void UrlOpener::setRecording(bool recording)
{
    state().recording = recording;
}

QList<QUrl> UrlOpener::recordedURLs()
{
    return state().recorded;
}

void UrlOpener::clearRecordedURLs()
{
    state().recorded.clear();
}
