/*
 * Lists the saved drivers and decides what a tap on one does. The registered builder makes the
 * page and hands its widgets to the controller; each appearance then starts a load, and a
 * successful answer rebuilds the rows from the model. A row carries its driver's position as a
 * tag, which later leads back to the record. The menu flag is read while rows are built, so it has
 * to be set before the first answer: it binds rows either to the editor or to the picker path,
 * which pops the screen and calls the target's operation by name.
 */
#include "account/UserCarMessageController.h"

#include "account/AccountLook.h"
#include "account/AddUserCarMessageController.h"
#include "account/models/AccountModel.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

#include <QMetaMethod>

UserCarMessageController::UserCarMessageController(QObject* parent)
    : UIViewController(parent)
{
    // The builder is registered under the class's name by the first instance; later ones find it
    // there and skip this.
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &UserCarMessageController::buildFile);
}

QList<QObject*> UserCarMessageController::buildFile(QObject* owner)
{
    // An owner of another class gives null here; the page is still built, but no outlets are
    // handed over.
    auto* screen = qobject_cast<UserCarMessageController*>(owner);
    QWidget* page = AccountLook::page();
    auto* scroll = new UIScrollView(page);
    ViewExt::setFrame(scroll, QRectF(0, 0, 320, 416));
    UIButton* add = AccountLook::textButton(scroll->contentView(), QRectF(19, 15, 282, 44),
        QStringLiteral("+ 新增提车人"), screen, [screen] { screen->rowCellAction(screen->addDriverBtn()); });
    ViewExt::setBackgroundColor(add, Qt::white);
    auto* list = new QWidget(scroll->contentView());
    // A hidden placeholder of zero height: its frame tells generateDriverList where the rows
    // begin. 74 is the button's bottom, 15 + 44 = 59, plus a gap of 15.
    ViewExt::setFrame(list, QRectF(19, 74, 282, 0));
    list->hide();
    scroll->setContentSize(QSizeF(320, 74));
    if (screen) {
        screen->setScrollView(scroll);
        screen->setDriverListView(list);
        screen->setAddDriverBtn(add);
    }
    return {page};
}

void UserCarMessageController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("常用提车人信息"));
    ViewControllerExt::navBackButton(this);
    if (m_addDriverBtn)
        ViewExt::stroke(m_addDriverBtn);
}

// The load runs on each appearance, so a driver changed in the editor shows after coming back. The
// answer arrives in respondFromRequestCode, which also stops the indicator started here.
void UserCarMessageController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
    m_listModel.renew(this)->load();
}

void UserCarMessageController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    IndicatorView::stopShared();
    // A failure returns before the rebuild, so rows from an earlier load stay on screen.
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QString(), AccountModel::failureTextOf(data));
        return;
    }
    generateDriverList();
}

// Builds a complete new container and swaps it for the previous one. With no model or no drivers
// the new container simply has no rows.
void UserCarMessageController::generateDriverList()
{
    if (!m_scrollView || !m_driverListView)
        return;
    auto* container = new RowContainerView(ViewExt::frame(m_driverListView));
    container->setDelegate(this);
    const QList<QVariantMap> drivers = m_listModel ? m_listModel->data() : QList<QVariantMap>();
    for (int i = 0; i < drivers.size(); ++i) {
        RowArrowCell* row = RowArrowCell::init();
        if (!row)
            continue;
        UIButton* button = row->button();
        // Tags start at 1, leaving 0 to mean no row: the driver at index 2 gets tag 3. The tag
        // follows the index even when a cell was skipped, so it still points to the right record.
        ViewExt::setTag(button, i + 1);
        const QString name = DictionaryExt::stringForKey(drivers[i], QStringLiteral("rn"));
        if (m_isFromMyMovanta)
            row->setButtonActionWithTitle(name, [this, button] { rowCellAction(button); });
        else
            row->setButtonActionWithTitle(name, [this, button] { onAction(button); });
        container->addRowCell(row);
    }
    container->buildContainer();
    QWidget* content = m_scrollView->contentView();
    if (m_container) {
        // setParent leaves a widget hidden, hence the show below, and stackUnder needs both
        // containers under the same parent. The old one is deleted last, once its successor covers
        // it.
        container->setParent(content);
        m_container->stackUnder(container);
        container->show();
        delete m_container.data();
    } else {
        ViewExt::addSubview(content, container);
    }
    m_container = container;
    m_scrollView->setContentSize(QSizeF(m_scrollView->contentSize().width(), ViewExt::maxY(container)));
}

// Turns a tag back into an index: tag 3 reads entry 2. Tag 0, or 4 in a list of three, gives an
// empty map.
QVariantMap UserCarMessageController::recordOfTag(int tag) const
{
    if (!m_listModel || tag < 1 || tag > m_listModel->data().size())
        return {};
    return m_listModel->data().at(tag - 1);
}

void UserCarMessageController::rowCellAction(UIButton* sender)
{
    auto* editor = new AddUserCarMessageController;
    if (sender != m_addDriverBtn)
        editor->setDriverInfo(recordOfTag(ViewExt::tag(sender)));
    // Without a navigation controller nobody would take ownership of the editor, so it is deleted.
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(editor, true);
    else
        delete editor;
}

void UserCarMessageController::onAction(UIButton* sender)
{
    if (!sender || ViewExt::tag(sender) < 1)
        return;
    sender->setSelected(!sender->isSelected());
    // Taken before the pop: the list may be gone when the form hears.
    const QVariantMap record = recordOfTag(ViewExt::tag(sender));
    // Target and operation are copied to locals because the pop may destroy this controller. The
    // QPointer turns null if the target dies meanwhile, and the call is then dropped.
    const QPointer<QObject> target = m_target;
    const QByteArray operation = m_selectUser;
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    if (!target || operation.isEmpty())
        return;
    // "updateUser" becomes "updateUser(QVariantMap)", the form indexOfMethod compares. A target
    // without such an invokable method is left alone.
    const QByteArray signature = QMetaObject::normalizedSignature(operation + "(QVariantMap)");
    if (target->metaObject()->indexOfMethod(signature) < 0)
        return;
    // A direct connection runs the operation before this method returns.
    QMetaObject::invokeMethod(target, operation.constData(), Qt::DirectConnection, Q_ARG(QVariantMap, record));
}

void UserCarMessageController::viewDidLayoutSubviews()
{
    UIViewController::viewDidLayoutSubviews();
    if (m_scrollView)
        ViewExt::setFrame(m_scrollView, ViewExt::bounds(view()));
}

void UserCarMessageController::pushPickerFor(UINavigationController* navigation, QObject* target)
{
    if (!navigation)
        return;
    // Mode, target and operation are set before the push, so they are in place when the rows are
    // bound.
    auto* drivers = new UserCarMessageController;
    drivers->setIsFromMyMovanta(false);
    drivers->setTarget(target);
    drivers->setSelectUser("updateUser");
    navigation->pushViewController(drivers, true);
}

UIButton* UserCarMessageController::genApplyUserInfoButton(const std::function<void()>& action)
{
    auto* button = new UIButton;
    ViewExt::setFrame(button, QRectF(0, 0, 300, 44));
    button->setTitle(QStringLiteral("常用提车人信息"), UIControlStateNormal);
    button->setTitleColor(Qt::black, UIControlStateNormal);
    button->setTitleColor(Qt::gray, UIControlStateHighlighted);
    ViewExt::setBackgroundColor(button, Qt::white);
    ViewExt::stroke(button);
    // The lambda holds its own copy of the action, so the caller's function object need not
    // outlive this call. The button has no parent yet; placing it is up to the caller.
    button->addTarget(
        button, [action](UIControl*) { action(); }, UIControl::TouchUpInside);
    return button;
}
