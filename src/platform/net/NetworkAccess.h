#pragma once

class IdleClosingAccessManager;
class QNetworkAccessManager;
class QSslCertificate;
class QSslConfiguration;
template <typename T> class QList;
class CookieStore;

// The one network access manager of the process, with the process-wide cookie store.
class NetworkAccess
{
public:
    static IdleClosingAccessManager* manager();
    static CookieStore* cookieStore();
    // The TLS settings of every https request: the system's certificate authorities and those
    // in the PEM files the setting "net.trustedCertificates" names (separated by ":"), for
    // services whose certificate no public authority signed (the stand-in's). Peers are always
    // verified; a failed check fails the request.
    static QSslConfiguration sslConfiguration();
    // The certificates of those files alone.
    static QList<QSslCertificate> trustedCertificates();
    // Deletes the manager as the application begins to end, while it still stands (a
    // manager's connection thread must not end after it).
    static void endWithApplication(QNetworkAccessManager* manager);
};
