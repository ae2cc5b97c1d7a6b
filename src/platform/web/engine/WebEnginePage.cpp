#include "platform/web/engine/WebEnginePage.h"

#include "platform/web/WebEngineBackend.h"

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
}

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const bool accepted = !m_handler || m_handler(url, type, isMainFrame);
    return accepted && WebEngineBackend::isWebScheme(url.scheme());
}
