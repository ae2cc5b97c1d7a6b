#pragma once

#include "platform/web/WebViewNavigationType.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

// What the engine plugin hands back for one web view: the engine's own widget and its
// page, driven through plain calls so that nothing of the engine's library reaches the
// code that uses it. The widget is a child of the view it was made for and goes with it.
class WebEngineBackend
{
public:
    enum class LoadStatus { Started, Succeeded, Failed, Stopped };

    // What the engine reports; each handler may be empty. The navigation handler answers
    // whether the navigation may go ahead.
    struct Handlers {
        std::function<bool(const QUrl& url, WebViewNavigationType type, bool isMainFrame)> navigation;
        std::function<void(const QUrl& url, LoadStatus status, int errorCode, const QString& errorText)> loading;
        std::function<void(qreal height)> contentHeight;
        std::function<void(const QString& title)> title;
    };

    virtual ~WebEngineBackend() = default;

    virtual QWidget* widget() = 0;
    // Empty handlers stop every report, for a view that is going away.
    virtual void setHandlers(Handlers handlers) = 0;

    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseUrl) = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual qreal contentHeight() const = 0;
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant& result)> callback) = 0;

    // http, https and the local kinds the engine shows by itself; the engine never loads
    // any other scheme, it only asks about it.
    static bool isWebScheme(const QString& scheme)
    {
        static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
            QStringLiteral("data"), QStringLiteral("about"), QStringLiteral("blob"), QStringLiteral("qrc")};
        return schemes.contains(scheme.toLower());
    }
};
