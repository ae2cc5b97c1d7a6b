#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/KitGrant.h"
#include "platform/ui/SinaWeiboDelegate.h"

#include <QObject>

// The Weibo sign-in kit: logIn shows the kit's authorisation page; a grant fills the token,
// expiry and user id and tells the delegate sinaweiboDidLogIn, a cancel
// sinaweiboLogInDidCancel. A caller may hand it a token kept from before. The key, secret and
// redirect address come from the caller; the kit logs none of them.
class SinaWeibo : public QObject
{
    Q_OBJECT
public:
    // initWithAppKey:appSecret:appRedirectURI:andDelegate:
    SinaWeibo(const QString& appKey, const QString& appSecret, const QString& appRedirectURI,
        SinaWeiboDelegate* delegate, QObject* parent = nullptr);

    QString appKey() const { return m_appKey; }
    QString appRedirectURI() const { return m_redirectURI; }
    QString accessToken() const { return m_grant.accessToken; }
    void setAccessToken(const QString& token) { m_grant.accessToken = token; }
    QDateTime expirationDate() const { return m_grant.expirationDate; }
    void setExpirationDate(const QDateTime& date) { m_grant.expirationDate = date; }
    QString userID() const { return m_grant.userID; }
    void setUserID(const QString& userID) { m_grant.userID = userID; }
    // A token that has not expired.
    bool isAuthValid() const;

    // Does nothing without a key and secret.
    void logIn();

private:
    QString m_appKey;
    QString m_appSecret;
    QString m_redirectURI;
    KitGrant m_grant;
    WeakRef<SinaWeiboDelegate> m_delegate;
};
