/*
 * Runs a Weibo sign-in through a dialog whose answer arrives in a callback. A grant is stored
 * before the delegate is told, so the delegate can read the new token from within its call.
 */
#include "platform/ui/SinaWeibo.h"

#include "platform/ui/KitAuthorizationDialog.h"

#include <QPointer>

SinaWeibo::SinaWeibo(const QString& appKey, const QString& appSecret, const QString& appRedirectURI,
    SinaWeiboDelegate* delegate, QObject* parent)
    : QObject(parent)
    , m_appKey(appKey)
    , m_appSecret(appSecret)
    , m_redirectURI(appRedirectURI)
    , m_delegate(delegate)
{
}

bool SinaWeibo::isAuthValid() const
{
    // A kept sign-in counts only when both its token and an expiry still ahead are set.
    return !m_grant.accessToken.isEmpty() && m_grant.expirationDate > QDateTime::currentDateTimeUtc();
}

void SinaWeibo::logIn()
{
    if (m_appKey.isEmpty() || m_appSecret.isEmpty())
        return;
    auto* page = new KitAuthorizationDialog(QStringLiteral("微博登录"), QColor(230, 22, 45),
        QStringLiteral("将允许该应用获得你的个人信息、好友关系"), [self = QPointer<SinaWeibo>(this)](bool granted) {
            // The page is not given this object as its parent, so an answer after its deletion is
            // dropped.
            if (!self)
                return;
            if (granted)
                self->m_grant = KitGrant::make();
            SinaWeiboDelegate* delegate = self->m_delegate.get();
            if (!delegate)
                return;
            if (granted)
                delegate->sinaweiboDidLogIn(self);
            else
                delegate->sinaweiboLogInDidCancel(self);
        });
    page->present();
}
