#pragma once

#include <QString>

class MVTModel;
class HttpRequest;

// The sign-in record: "log_cookie" (every cookie of the platform's cookie store at the last
// accepted sign-in or activation, each "name=value;") and "name" of the sign-in store. Every
// model and screen writes, clears and reads it here, and requests carry it through here.
class SignInRecord
{
public:
    // When a request carries the record as its "cookie" header: the account models whenever
    // a "log_cookie" is stored, the order and booking models only when it is not empty.
    enum class HeaderRule { WhenStored, WhenNonEmpty };

    // The cookie store's cookies now, in its order; the empty text (not null) for none.
    static QString cookieText();
    // Puts the cookie text and the name and commits; a null value leaves its key as it was.
    static void saveLoginCookie(const QString& cookie, const QString& name);
    // Removes both keys (the whole store) and commits.
    static void clear();

    // The stored "log_cookie", null when there is none.
    static QString loadCookie();
    static QString name();
    // "log_cookie" is stored, an empty text included.
    static bool isPresent();
    // "log_cookie" is stored and not empty.
    static bool isNonEmpty();

    // Queues a GET of the address and parameter text on the model, carrying the record as its
    // one "cookie" header when the rule says so. A request with the record goes over https
    // only: to any other address it is not sent, and fails as refused for want of TLS.
    static HttpRequest* addRequest(MVTModel& model, const QString& url, const QString& param, HeaderRule rule);
};
