/*
 * Sorts a link by tests in a fixed order: a web address with a host, then the map page, then the
 * overseas host. The map page is looked for first, so a map link on the overseas host is a MapPage
 * and not an OverseasPage.
 */
#include "orders/models/OrderPageLink.h"

#include "platform/base/AppConfig.h"

namespace
{
const QString kOrderPageMapPage = QStringLiteral("ShowGooglePoint.php");

bool isOrderPageWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.isValid()
        && !url.host().isEmpty();
}

// The overseas web service answers on one host, plain and over TLS.
bool isOverseasHost(const QUrl& url)
{
    for (const char* service : {"overseasSecure", "overseas"}) {
        const QString host = QUrl(AppConfig::host(QLatin1String(service))).host();
        // A service whose configured address yields no host is passed over and matches nothing.
        if (!host.isEmpty() && host.compare(url.host(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

OrderPageLink::Kind OrderPageLink::kindOf(const QUrl& url)
{
    if (!isOrderPageWebAddress(url))
        return Kind::Refused;
    if (url.toString().contains(kOrderPageMapPage))
        return Kind::MapPage;
    return isOverseasHost(url) ? Kind::OverseasPage : Kind::OutsidePage;
}
