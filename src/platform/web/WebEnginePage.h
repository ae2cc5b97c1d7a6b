#pragma once

#include <QWebEnginePage>

#include <functional>

// The engine's page with navigation decisions handed to a callback. Addresses the engine
// cannot load itself (another app's scheme, our bridge links) are never passed on by the
// engine: an accepted one goes to the system through UrlOpener, as the phone would.
class WebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    using NavigationHandler = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

    explicit WebEnginePage(QObject* parent = nullptr);

    void setNavigationHandler(NavigationHandler handler) { m_handler = std::move(handler); }

    // http, https and the local kinds the engine shows by itself.
    static bool isWebScheme(const QString& scheme);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    NavigationHandler m_handler;
};
