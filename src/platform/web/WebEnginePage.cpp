#include "platform/web/WebEnginePage.h"

#include "platform/system/UrlOpener.h"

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

bool WebEnginePage::isWebScheme(const QString& scheme)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
        QStringLiteral("data"), QStringLiteral("about"), QStringLiteral("blob"), QStringLiteral("qrc")};
    return schemes.contains(scheme.toLower());
}

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const bool accepted = !m_handler || m_handler(url, type, isMainFrame);
    if (isWebScheme(url.scheme()))
        return accepted;
    if (accepted)
        UrlOpener::openURL(url);
    return false;
}
