#pragma once

#include <QList>
#include <QSslCertificate>
#include <QWebEnginePage>

#include <functional>

// The engine's page with navigation decisions handed to a callback. Addresses the engine
// cannot load itself (another app's scheme, our bridge links) are never passed on by the
// engine: the callback decides what becomes of them.
class WebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    using NavigationHandler = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

    explicit WebEnginePage(QObject* parent = nullptr);

    void setNavigationHandler(NavigationHandler handler) { m_handler = std::move(handler); }
    // A server whose own certificate is one of these is trusted although no authority the
    // engine knows signed it; every other certificate error still fails the load.
    void setTrustedCertificates(const QList<QSslCertificate>& certificates) { m_trusted = certificates; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    NavigationHandler m_handler;
    QList<QSslCertificate> m_trusted;
};
