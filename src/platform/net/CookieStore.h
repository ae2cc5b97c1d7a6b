#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

// Session cookies of the process: what requests with cookie persistence send and keep.
class CookieStore : public QNetworkCookieJar
{
    Q_OBJECT
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    QList<QNetworkCookie> cookies() const { return allCookies(); }
    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override
    {
        return QNetworkCookieJar::cookiesForUrl(url);
    }
    void deleteAllCookies() { setAllCookies({}); }
};
