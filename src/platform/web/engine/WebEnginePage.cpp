#include "platform/web/engine/WebEnginePage.h"

#include "platform/web/WebEngineBackend.h"

#include <QWebEngineCertificateError>
#include <QWebEngineSettings>

WebEnginePage::WebEnginePage(QObject* parent)
    : QWebEnginePage(parent)
{
    // Links of other schemes made by a page's script, not only by a tap, must reach the
    // handler: the advertising bridge is such a link.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    // A page that fails to load stays empty, as on the phone, instead of the engine's own
    // error text.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(this, &QWebEnginePage::certificateError, this, [this](const QWebEngineCertificateError& error) {
        QWebEngineCertificateError answer = error;
        // Only the server's own certificate is compared: anyone can send a trusted one further
        // down the chain, but only its holder can present it as its own.
        const QList<QSslCertificate> chain = error.certificateChain();
        if (error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid && error.isOverridable()
            && !chain.isEmpty() && m_trusted.contains(chain.first()))
            answer.acceptCertificate();
        else
            answer.rejectCertificate();
    });
}

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const bool accepted = !m_handler || m_handler(url, type, isMainFrame);
    return accepted && WebEngineBackend::isWebScheme(url.scheme());
}
