/*
 * Ties a view made on demand to a controller and tells the controller and its children as the view
 * comes and goes. The first call to view() runs loadView, which takes the view from the nib
 * registry or makes a plain one, and then viewDidLoad. setView marks the widget with its
 * controller, so viewControllerForView can find the way back from a widget inside it. An
 * appearance change is a begin call and an end call, linked by m_state and m_pendingAnimated.
 */
#include "platform/ui/UIViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"

#include <QEvent>

namespace
{
const char* const kControllerProperty = "mvt_view_controller";
}

UIViewController::UIViewController(QObject* parent)
    : UIViewController(QString(), parent)
{
}

UIViewController::UIViewController(const QString& nibName, QObject* parent)
    : QObject(parent)
    , m_nibName(nibName)
{
    NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(NotificationCenter::kMemoryWarning),
        [this](const QVariant&, const QVariantMap&) { didReceiveMemoryWarning(); });
}

UIViewController::~UIViewController()
{
    // Null when a parent widget has already destroyed the view, and deleting null does nothing.
    delete m_view.data();
}

QWidget* UIViewController::view()
{
    // m_loading keeps a loadView that calls view() from starting over; such a call gets null until
    // a view is set. After unloadView the next call loads afresh and viewDidLoad runs again.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        if (!m_view)
            setView(new QWidget);
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

bool UIViewController::isViewInWindow() const
{
    // Reads m_view directly, because view() would load it.
    return m_view && (m_state != Disappeared || m_view->isVisible());
}

void UIViewController::unloadView()
{
    if (!m_view)
        return;
    viewWillUnload();
    setView(nullptr);
    viewDidUnload();
}

// The controller owns its view, so the previous one is deleted here. A view set before view() is
// first called keeps loadView and viewDidLoad from running.
void UIViewController::setView(QWidget* view)
{
    if (view == m_view)
        return;
    if (m_view) {
        m_view->setProperty(kControllerProperty, QVariant());
        delete m_view.data();
    }
    m_view = view;
    if (view) {
        view->setProperty(kControllerProperty, QVariant::fromValue<QObject*>(this));
        view->installEventFilter(this);
    }
}

bool UIViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the view's own resizeEvent, with the new size already set.
    if (watched == m_view && event->type() == QEvent::Resize)
        viewDidLayoutSubviews();
    return QObject::eventFilter(watched, event);
}

QString UIViewController::nibName() const
{
    // Worked out on demand, as metaObject() names the most derived class only once construction is
    // over.
    return m_nibName.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_nibName;
}

void UIViewController::setTitle(const QString& title)
{
    m_title = title;
    navigationItem()->setTitle(title);
}

UINavigationItem* UIViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new UINavigationItem(this);
    return m_navigationItem;
}

UINavigationController* UIViewController::navigationController() const
{
    if (m_navigationController)
        return qobject_cast<UINavigationController*>(m_navigationController.data());
    for (UIViewController* parent = parentViewController(); parent; parent = parent->parentViewController()) {
        if (auto* navigation = qobject_cast<UINavigationController*>(parent))
            return navigation;
    }
    return nullptr;
}

UIViewController* UIViewController::parentViewController() const
{
    return qobject_cast<UIViewController*>(parent());
}

UIViewController* UIViewController::viewControllerForView(const QWidget* view)
{
    for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
        if (auto* controller = qobject_cast<UIViewController*>(widget->property(kControllerProperty).value<QObject*>()))
            return controller;
    }
    return nullptr;
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // A repeated call is dropped, but a turn back is not: from Appearing, a call with appearing
    // false moves on to Disappearing, and the next end call sends viewDidDisappear without a
    // viewDidAppear before it.
    if (appearing ? (m_state == Appeared || m_state == Appearing) : (m_state == Disappeared || m_state == Disappearing))
        return;
    // Loads the view first, so viewDidLoad comes before viewWillAppear.
    view();
    m_state = appearing ? Appearing : Disappearing;
    m_pendingAnimated = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (UIViewController* child : childViewControllersForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void UIViewController::endAppearanceTransition()
{
    if (m_state != Appearing && m_state != Disappearing)
        return;
    const bool appearing = m_state == Appearing;
    m_state = appearing ? Appeared : Disappeared;
    if (appearing)
        viewDidAppear(m_pendingAnimated);
    else
        viewDidDisappear(m_pendingAnimated);
    for (UIViewController* child : childViewControllersForAppearance())
        child->endAppearanceTransition();
}

// An override has to call this for the children to be told.
void UIViewController::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration)
{
    for (UIViewController* child : childViewControllersForAppearance())
        child->willRotateToInterfaceOrientation(orientation, duration);
}

void UIViewController::didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation)
{
    for (UIViewController* child : childViewControllersForAppearance())
        child->didRotateFromInterfaceOrientation(fromOrientation);
}

void UIViewController::loadView()
{
    QObject* owner = this;
    const QList<QObject*> objects = NibRegistry::loadNibNamed(nibName(), owner);
    QWidget* first = nullptr;
    // The first widget becomes the view unless loading has already set one. Further widgets
    // without a parent are deleted, and other parentless objects become children of the
    // controller, so they live as long as it does.
    for (QObject* object : objects) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && !first && !m_view)
            first = widget;
        else if (widget && !widget->parent() && widget != m_view)
            delete widget;
        else if (!widget && !object->parent())
            object->setParent(this);
    }
    if (!m_view && first)
        setView(first);
    if (!m_view)
        setView(makePlainView());
}

QWidget* UIViewController::makePlainView()
{
    auto* plain = new QWidget;
    // Without this the white Window colour would not be painted once the view sits inside another
    // widget.
    plain->setAutoFillBackground(true);
    QPalette palette = plain->palette();
    palette.setColor(QPalette::Window, Qt::white);
    plain->setPalette(palette);
    return plain;
}

QList<UIViewController*> UIViewController::livingControllers(const QList<QPointer<UIViewController>>& controllers)
{
    QList<UIViewController*> result;
    // Controllers destroyed in the meantime read as null and are left out; the order stays.
    for (const QPointer<UIViewController>& controller : controllers) {
        if (controller)
            result.append(controller);
    }
    return result;
}
