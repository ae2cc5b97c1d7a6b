#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/KitGrant.h"
#include "platform/ui/TencentSessionDelegate.h"

#include <QObject>
#include <QStringList>

// The QQ sign-in kit: authorize shows the kit's authorisation page; a grant fills the token,
// expiry and open id and tells the delegate tencentDidLogin, a cancel tencentDidNotLogin(true).
// The application id and redirect address come from the caller; the kit logs neither.
class TencentOAuth : public QObject
{
    Q_OBJECT
public:
    // initWithAppId:andDelegate:
    TencentOAuth(const QString& appId, TencentSessionDelegate* delegate, QObject* parent = nullptr);

    QString appId() const { return m_appId; }
    QString redirectURI() const { return m_redirectURI; }
    void setRedirectURI(const QString& redirectURI) { m_redirectURI = redirectURI; }
    QString accessToken() const { return m_grant.accessToken; }
    QDateTime expirationDate() const { return m_grant.expirationDate; }
    QString openId() const { return m_grant.userID; }
    QStringList permissions() const { return m_permissions; }

    // Answers false, and shows nothing, without an application id.
    bool authorize(const QStringList& permissions, bool inSafari);

private:
    QString m_appId;
    QString m_redirectURI;
    QStringList m_permissions;
    KitGrant m_grant;
    WeakRef<TencentSessionDelegate> m_delegate;
};
