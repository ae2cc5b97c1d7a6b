#pragma once

#include <QString>
#include <QUrl>

// Why a page did not load: the address that failed, a code and a readable text.
struct WebViewError {
    // A load stopped before its end (by stopLoading or by a newer navigation); no failure
    // of the page itself.
    static constexpr int kCancelled = -999;
    // The web engine itself could not be loaded; no page can be shown.
    static constexpr int kEngineUnavailable = -1;

    QUrl failingUrl;
    int code = 0;
    QString description;

    bool isCancelled() const { return code == kCancelled; }
};
