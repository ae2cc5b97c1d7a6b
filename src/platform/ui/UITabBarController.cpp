/*
 * Switches between child screens and keeps the tab bar in step with them. Taps on the bar, calls
 * from code and changes of the list all end in select, which swaps the views and sends the
 * appearance messages in order. The views are built in loadView, and a selection made earlier is
 * kept in m_selected until then. Title changes of a child come back through refreshBar.
 */
#include "platform/ui/UITabBarController.h"

#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITabBar.h"

#include <QEvent>

UITabBarController::UITabBarController(QObject* parent)
    : UIViewController(parent)
{
}

QList<UIViewController*> UITabBarController::viewControllers() const
{
    return livingControllers(m_controllers);
}

void UITabBarController::setViewControllers(const QList<UIViewController*>& controllers)
{
    // The old list and index are read before m_controllers is cleared, because both are derived
    // from it.
    const QList<UIViewController*> old = viewControllers();
    const int oldIndex = selectedIndex();
    QList<UIViewController*> list;
    for (UIViewController* controller : controllers) {
        // Null entries and repeats are dropped, so one screen cannot get two buttons.
        if (controller && !list.contains(controller))
            list.append(controller);
    }
    m_controllers.clear();
    for (UIViewController* controller : list) {
        m_controllers.append(controller);
        controller->setParent(this);
        // Buttons are labelled with the screens' titles, so they follow title changes.
        connect(controller->navigationItem(), &UINavigationItem::changed, this, &UITabBarController::refreshBar,
            Qt::UniqueConnection);
        if (controller != m_selected && controller->isViewLoaded())
            controller->view()->hide();
    }

    // If the selected screen at index 2 is dropped and two screens remain, index 2 no longer
    // exists and the first one is chosen. The first list ever set also selects its first screen.
    UIViewController* arriving = nullptr;
    if (list.contains(m_selected))
        arriving = m_selected;
    else if (oldIndex >= 0 && oldIndex < list.size())
        arriving = list[oldIndex];
    else if (!list.isEmpty())
        arriving = list.first();
    select(arriving);

    // Dropped screens go only after select has run, so the leaving one still gets its
    // disappearance messages.
    for (UIViewController* controller : old) {
        if (list.contains(controller))
            continue;
        disconnect(controller->navigationItem(), nullptr, this, nullptr);
        if (controller->isViewLoaded())
            controller->view()->hide();
        controller->deleteLater();
    }
}

int UITabBarController::selectedIndex() const
{
    return m_selected ? int(viewControllers().indexOf(m_selected)) : -1;
}

void UITabBarController::setSelectedIndex(int index)
{
    const QList<UIViewController*> list = viewControllers();
    if (index >= 0 && index < list.size())
        select(list[index]);
}

// The bar is created in loadView, so the view is asked for first.
UITabBar* UITabBarController::tabBar()
{
    view();
    return m_bar;
}

void UITabBarController::loadView()
{
    QWidget* root = makePlainView();
    m_content = new QWidget(root);
    auto* bar = new UITabBar(root);
    connect(bar, &UITabBar::buttonTapped, this, &UITabBarController::setSelectedIndex);
    m_bar = bar;
    root->installEventFilter(this);
    // The root has to be set before layoutContent, which does nothing until the view is loaded.
    setView(root);
    placeInContent(m_selected);
    if (m_selected)
        m_selected->view()->show();
    refreshBar();
    layoutContent();
}

bool UITabBarController::eventFilter(QObject* watched, QEvent* event)
{
    // isViewLoaded is tested first so that an early event does not ask for the view and start
    // loading it.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutContent();
    return UIViewController::eventFilter(watched, event);
}

QList<UIViewController*> UITabBarController::childViewControllersForAppearance() const
{
    return m_selected ? QList<UIViewController*>{m_selected.data()} : QList<UIViewController*>();
}

void UITabBarController::select(UIViewController* arriving)
{
    UIViewController* leaving = m_selected;
    // The selection is the same, but the list or titles around it may have changed, so the bar is
    // still refreshed.
    if (leaving == arriving) {
        refreshBar();
        return;
    }
    const bool notify = isAppeared();
    // Set before the children are told, so code they run already sees the new selection.
    m_selected = arriving;
    // The new screen has its place and size before it is told it will appear, as on the phone.
    if (isViewLoaded())
        placeInContent(arriving);
    if (notify && leaving)
        leaving->beginAppearanceTransition(false, false);
    if (notify && arriving)
        arriving->beginAppearanceTransition(true, false);
    if (arriving && isViewLoaded()) {
        arriving->view()->show();
        arriving->view()->raise();
    }
    if (leaving && leaving->isViewLoaded())
        leaving->view()->hide();
    refreshBar();
    if (notify && leaving)
        leaving->endAppearanceTransition();
    if (notify && arriving)
        arriving->endAppearanceTransition();
}

// Asking for the view loads it, so a child's view is built here when it is first selected.
// Reparenting hides a widget in Qt; callers show it afterwards.
void UITabBarController::placeInContent(UIViewController* controller)
{
    if (!controller || !m_content)
        return;
    QWidget* page = controller->view();
    if (page->parentWidget() != m_content)
        page->setParent(m_content);
    page->setGeometry(m_content->rect());
}

void UITabBarController::layoutContent()
{
    if (!isViewLoaded() || !m_content)
        return;
    const QRect whole = view()->rect();
    // A 480-point-high view gives the content 431 points and the bar the last 49. Below 49 points
    // the content shrinks to nothing.
    const int barTop = qMax(0, whole.height() - UITabBar::kHeight);
    m_bar->setGeometry(0, barTop, whole.width(), UITabBar::kHeight);
    m_content->setGeometry(0, 0, whole.width(), barTop);
    for (UIViewController* controller : viewControllers()) {
        if (controller->isViewLoaded() && controller->view()->parentWidget() == m_content)
            controller->view()->setGeometry(m_content->rect());
    }
}

void UITabBarController::refreshBar()
{
    if (!m_bar)
        return;
    QStringList titles;
    for (UIViewController* controller : viewControllers())
        titles.append(controller->title());
    // Titles go first, because the bar turns an index without a button into -1.
    m_bar->setTitles(titles);
    m_bar->setSelectedIndex(selectedIndex());
}
