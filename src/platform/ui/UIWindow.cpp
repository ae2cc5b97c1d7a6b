/*
 * Hosts a root screen in a fixed-size widget and turns Qt's show, hide, resize and key events into
 * the calls that screen expects. A root set while the window is hidden is announced by the first
 * show event; one set on a visible window is announced at once. The m_rootAppeared flag ties these
 * paths together, so that each appearance is paired with one disappearance. Rotation swaps the
 * window's size between the root's two rotation calls.
 */
#include "platform/ui/UIWindow.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace
{
// Becomes null by itself when the key window is destroyed; the next window constructed then takes
// its place.
QPointer<UIWindow> g_keyWindow;
}

UIWindow::UIWindow(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(UIScreen::mainScreen()->size().toSize());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    if (!g_keyWindow)
        g_keyWindow = this;
}

UIWindow::~UIWindow()
{
    // The root is a child object of the window, so it is detached and deleted here, while its view
    // still exists, rather than in Qt's later child cleanup.
    if (m_rootViewController) {
        m_rootViewController->setParent(nullptr);
        delete m_rootViewController.data();
    }
}

UIWindow* UIWindow::keyWindow()
{
    return g_keyWindow;
}

void UIWindow::setRootViewController(UIViewController* controller)
{
    if (controller == m_rootViewController)
        return;
    if (m_rootViewController) {
        UIViewController* old = m_rootViewController;
        if (m_rootAppeared) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        m_rootAppeared = false;
        if (old->isViewLoaded())
            old->view()->hide();
        // Deferred deletion lets a screen replace itself as root from its own code and still
        // return safely to it.
        old->deleteLater();
    }
    m_rootViewController = controller;
    if (!controller)
        return;
    controller->setParent(this);
    QWidget* view = controller->view();
    // Reparenting hides a widget, hence the explicit show below; lowering it first keeps overlays
    // already in the window on top.
    view->setParent(this);
    layoutRoot();
    view->lower();
    view->show();
    if (isVisible()) {
        controller->beginAppearanceTransition(true, false);
        controller->endAppearanceTransition();
        m_rootAppeared = true;
    }
}

void UIWindow::makeKeyAndVisible()
{
    makeKeyWindow();
    show();
}

void UIWindow::makeKeyWindow()
{
    g_keyWindow = this;
}

bool UIWindow::rotateToInterfaceOrientation(UIInterfaceOrientation orientation)
{
    if (orientation == m_orientation)
        return false;
    const unsigned allowed = UIApplication::sharedApplication()->supportedInterfaceOrientationsForWindow(this);
    if (!UIInterfaceOrientationMaskAllows(allowed, orientation))
        return false;
    const UIInterfaceOrientation from = m_orientation;
    // The guarded copy turns null if the screen is deleted while handling the first call, and the
    // second call is then skipped.
    const QPointer<UIViewController> root = m_rootViewController;
    if (root)
        root->willRotateToInterfaceOrientation(orientation, kRotationDuration);
    m_orientation = orientation;
    const QSize portrait = UIScreen::mainScreen()->size().toSize();
    setFixedSize(UIInterfaceOrientationIsLandscape(orientation) ? portrait.transposed() : portrait);
    // Called directly because a hidden window gets its resize event late, and a turn between two
    // landscape orientations changes no size at all.
    layoutRoot();
    if (root)
        root->didRotateFromInterfaceOrientation(from);
    return true;
}

void UIWindow::attemptRotationToSupportedOrientation()
{
    const unsigned allowed = UIApplication::sharedApplication()->supportedInterfaceOrientationsForWindow(this);
    // Portrait must itself be allowed, since rotateToInterfaceOrientation checks the mask again;
    // otherwise the window stays as it is.
    if (!UIInterfaceOrientationMaskAllows(allowed, m_orientation))
        rotateToInterfaceOrientation(UIInterfaceOrientationPortrait);
}

void UIWindow::toggleLandscape()
{
    rotateToInterfaceOrientation(UIInterfaceOrientationIsPortrait(m_orientation) ? UIInterfaceOrientationLandscapeLeft
                                                                                 : UIInterfaceOrientationPortrait);
}

void UIWindow::keyPressEvent(QKeyEvent* event)
{
    // Reaches the window from any of its views that leaves the key alone.
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::ControlModifier) {
        toggleLandscape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void UIWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRoot();
}

void UIWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_rootViewController && !m_rootAppeared) {
        m_rootAppeared = true;
        m_rootViewController->beginAppearanceTransition(true, false);
        m_rootViewController->endAppearanceTransition();
    }
}

void UIWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising. The root then still
    // counts as appeared, so the matching show event announces nothing.
    if (m_rootViewController && m_rootAppeared && !event->spontaneous()) {
        m_rootAppeared = false;
        m_rootViewController->beginAppearanceTransition(false, false);
        m_rootViewController->endAppearanceTransition();
    }
}

void UIWindow::layoutRoot()
{
    // Checking isViewLoaded first keeps a mere resize from loading the view.
    if (m_rootViewController && m_rootViewController->isViewLoaded())
        m_rootViewController->view()->setGeometry(rect());
}
