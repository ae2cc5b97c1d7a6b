#pragma once

class QNetworkAccessManager;
class CookieStore;

// The one network access manager of the process, with the process-wide cookie store.
class NetworkAccess
{
public:
    static QNetworkAccessManager* manager();
    static CookieStore* cookieStore();
};
