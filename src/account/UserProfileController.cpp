/*
 * Shows the signed-in user's profile and leads on to its editor and the password change.
 * viewDidLoad builds the fixed parts once, while each appearance starts a new request whose answer
 * arrives in respondFromRequestCode. An accepted answer is copied into the members and the rows
 * are rebuilt from them; editor() later hands the same copies to the next screen, so what it
 * passes on is as old as the last accepted answer.
 */
#include "account/UserProfileController.h"

#include "account/AccountLook.h"
#include "account/EditPasswordController.h"
#include "account/EditProfileController.h"
#include "account/models/AccountModel.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

UserProfileController::UserProfileController(QObject* parent)
    : UIViewController(parent)
{
    // The registry is shared by name, so only the first instance registers the builder and later
    // ones find it there.
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &UserProfileController::buildFile);
}

// Builds the page with two hidden placeholders. They are never shown: only their frames are read
// later, to place the row containers. With these numbers the upper one ends at 20 + 150 = 170 and
// the lower one starts at 190, a gap of 20.
QList<QObject*> UserProfileController::buildFile(QObject* owner)
{
    QWidget* page = AccountLook::page();
    auto* basic = new QWidget(page);
    ViewExt::setFrame(basic, QRectF(19, 20, 282, 150));
    basic->hide();
    auto* edit = new QWidget(page);
    ViewExt::setFrame(edit, QRectF(19, 190, 282, 50));
    edit->hide();
    // An owner of another type leaves both places null, which the frame lookups answer with an
    // empty rectangle.
    if (auto* screen = qobject_cast<UserProfileController*>(owner)) {
        screen->m_basicUserProfilePlace = basic;
        screen->m_editUserProfilePlace = edit;
    }
    return {page};
}

void UserProfileController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("个人资料"));
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("编辑"), [this] { editor(); });
    auto* rows = new RowContainerView(m_editUserProfilePlace ? ViewExt::frame(m_editUserProfilePlace) : QRectF());
    if (RowArrowCell* row = RowArrowCell::init()) {
        row->setButtonActionWithTitle(QStringLiteral("修改密码"), [this] { editPassword(); });
        rows->addRowCell(row);
    }
    rows->setDelegate(this);
    rows->buildContainer();
    ViewExt::addSubview(view(), rows);
}

void UserProfileController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
    m_userProfile.renew(this)->load();
}

void UserProfileController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    // Stopped before the result is looked at, so that a failure ends the indicator too.
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QString(), AccountModel::failureTextOf(data));
        // Leaving here keeps the rows and values of an earlier accepted answer.
        return;
    }
    m_addr = m_userProfile->addr();
    m_gender = m_userProfile->gender();
    m_cityId = QString::number(m_userProfile->cityId());
    m_pointId = QString::number(m_userProfile->addrId());
    // Each accepted answer builds a new container, so the old one goes first or the rows would
    // pile up in the view. On the first answer the pointer is null and the delete does nothing.
    delete m_basicRows.data();
    m_basicRows = new RowContainerView(m_basicUserProfilePlace ? ViewExt::frame(m_basicUserProfilePlace) : QRectF());
    // The user name comes from setName, not from the reply; the other two values were just copied
    // from the model.
    const std::pair<QString, QString> rows[]
        = {{QStringLiteral("用户名"), m_name}, {QStringLiteral("性别"), m_gender}, {QStringLiteral("地区"), m_addr}};
    for (const auto& [title, value] : rows) {
        if (RowArrowCell* row = RowArrowCell::initWithType(0)) {
            // No action is given, as these rows only display a value.
            row->setButtonActionWithTitle(title, nullptr);
            row->setDetailText(value);
            m_basicRows->addRowCell(row);
        }
    }
    m_basicRows->setDelegate(this);
    m_basicRows->buildContainer();
    ViewExt::addSubview(view(), m_basicRows);
}

void UserProfileController::editor()
{
    // Checked before the editor is created, so none is left without a screen to hold it.
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* edit = new EditProfileController;
    edit->setCityId(m_cityId);
    edit->setPointId(m_pointId);
    edit->setAddr(m_addr);
    // The shown sex goes along, so that a region change does not turn a man into a woman.
    edit->setIsGender(m_gender == QStringLiteral("男") ? 1 : 0);
    navigation->pushViewController(edit, true);
}

void UserProfileController::editPassword()
{
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(new EditPasswordController, true);
}
