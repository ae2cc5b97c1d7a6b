/*
 * Runs a QQ sign-in through the kit's dialog. The return value says only that the page was
 * presented; the outcome reaches the delegate through the callback.
 */
#include "platform/ui/TencentOAuth.h"

#include "platform/ui/KitAuthorizationDialog.h"

#include <QPointer>

TencentOAuth::TencentOAuth(const QString& appId, TencentSessionDelegate* delegate, QObject* parent)
    : QObject(parent)
    , m_appId(appId)
    , m_delegate(delegate)
{
}

bool TencentOAuth::authorize(const QStringList& permissions, bool inSafari)
{
    // There is no browser to hand over to: the page is always the kit's own.
    Q_UNUSED(inSafari);
    if (m_appId.isEmpty())
        return false;
    // Holds what was last asked for, whether or not it is then granted.
    m_permissions = permissions;
    auto* page = new KitAuthorizationDialog(QStringLiteral("QQ登录"), QColor(18, 150, 219),
        QStringLiteral("将允许该应用获得你的昵称、头像等公开信息"),
        [self = QPointer<TencentOAuth>(this)](bool granted) {
            if (!self)
                return;
            // The grant is stored first, so the token and open id can be read inside
            // tencentDidLogin.
            if (granted)
                self->m_grant = KitGrant::make();
            TencentSessionDelegate* delegate = self->m_delegate.get();
            if (!delegate)
                return;
            if (granted)
                delegate->tencentDidLogin();
            else
                delegate->tencentDidNotLogin(true);
        });
    page->present();
    return true;
}
