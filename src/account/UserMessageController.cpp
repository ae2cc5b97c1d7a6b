/*
 * Shows the account menu, whose two rows lead to the password change and to the saved drivers. The
 * rows are created once, when the view loads, and each holds a callback that pushes the next
 * screen; without a navigation controller a tap does nothing.
 */
#include "account/UserMessageController.h"

#include "account/EditPasswordController.h"
#include "account/UserCarMessageController.h"
#include "account/models/SignInRecord.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

UserMessageController::UserMessageController(QObject* parent)
    : UIViewController(parent)
{
}

void UserMessageController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // The fallback is taken only here, so a name set after loading no longer reaches the title.
    if (m_userName.isEmpty())
        m_userName = SignInRecord::name();
    ViewControllerExt::setTitle(this, m_userName);
    ViewControllerExt::navBackButton(this);
    m_rows = new RowContainerView(QRectF(19, 20, 282, 100));
    const std::pair<QString, std::function<void()>> rows[] = {
        {QStringLiteral("修改密码"), [this] { editPassword(); }},
        {QStringLiteral("常用提车人"), [this] { userCarMessageController(); }},
    };
    for (const auto& [title, action] : rows) {
        if (RowArrowCell* row = RowArrowCell::init()) {
            row->setButtonActionWithTitle(title, action);
            m_rows->addRowCell(row);
        }
    }
    m_rows->setDelegate(this);
    m_rows->buildContainer();
    ViewExt::addSubview(view(), m_rows);
}

void UserMessageController::editPassword()
{
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(new EditPasswordController, true);
}

void UserMessageController::userCarMessageController()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* drivers = new UserCarMessageController;
    // Makes a tapped driver open the editor instead of being handed to a target.
    drivers->setIsFromMyMovanta(true);
    navigation->pushViewController(drivers, true);
}

// Index 1 is the screen above the root: from root, A, B, C it returns to A, skipping B. With the
// root alone nothing is popped.
void UserMessageController::back()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    const QList<UIViewController*> stack = navigation->viewControllers();
    if (stack.size() > 1)
        navigation->popToViewController(stack.at(1), true);
}
