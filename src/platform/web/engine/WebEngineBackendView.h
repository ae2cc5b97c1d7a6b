/*
 * Declares the widget that is at once the engine backend and the container of the engine's view.
 * Being a QWidget, it is owned by the parent it is given, and the web view above it reaches it
 * only through the WebEngineBackend interface.
 */
#pragma once

#include "platform/web/WebEngineBackend.h"

#include <QList>
#include <QSslCertificate>
#include <QWidget>

class QWebEngineLoadingInfo;
class QWebEngineView;
class WebEnginePage;

// One engine view and its page, reporting to the handlers of the web view that owns it.
class WebEngineBackendView : public QWidget, public WebEngineBackend
{
    Q_OBJECT
public:
    explicit WebEngineBackendView(QWidget* parent = nullptr, const QList<QSslCertificate>& trustedCertificates = {});
    ~WebEngineBackendView() override;

    QWidget* widget() override { return this; }
    void setHandlers(Handlers handlers) override;

    void load(const QUrl& url) override;
    void setHtml(const QString& html, const QUrl& baseUrl) override;
    void stop() override;
    void reload() override;
    void back() override;
    void forward() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    QUrl url() const override;
    QString title() const override;
    qreal contentHeight() const override;
    void runJavaScript(const QString& script, std::function<void(const QVariant& result)> callback) override;

private:
    void loadingChanged(const QWebEngineLoadingInfo& info);

    // Owned through Qt parents: this widget owns the view and the view owns the page.
    QWebEngineView* m_view = nullptr;
    WebEnginePage* m_page = nullptr;
    // Entries may be empty, so each is tested before it is called.
    Handlers m_handlers;
};
