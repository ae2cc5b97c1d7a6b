#pragma once

#include <QString>
#include <QUrl>

// What the application hands the payment app: "alipay://alipayclient/?<JSON>" with the signed
// order string, the scheme to return on and the request type, and the order's lines read
// from the signed string's key="value" pairs.
struct PayAppHandOff {
    QString dataString;
    QString fromAppUrlScheme;
    QString requestType;
    QString merchant;
    QString subject;
    QString number;
    QString amount;

    // Nothing readable when the address, its JSON or the order string is not what it should be.
    static PayAppHandOff decode(const QUrl& url);
    // The order's lines are there to show and to pay.
    bool isReadable() const;
    // Where to return, "<scheme>://SafePay?<query>"; empty without a usable scheme.
    QString returnUrl(const QString& query) const;
};
