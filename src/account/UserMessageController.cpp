#include "account/UserMessageController.h"

#include "account/models/SignInRecord.h"
#include "core/ui/ViewControllerExt.h"

UserMessageController::UserMessageController(QObject* parent)
    : UIViewController(parent)
{
}

void UserMessageController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    if (m_userName.isEmpty())
        m_userName = SignInRecord::name();
    ViewControllerExt::setTitle(this, m_userName);
    ViewControllerExt::navBackButton(this);
}
