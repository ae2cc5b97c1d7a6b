/*
 * Stacks a centre panel over a left and a right one and uncovers a side panel by sliding the
 * centre away. m_state names the resting position, and layoutPanels() derives the frames and the
 * side panels' visibility from it. moveTo() is the one place that changes the state: it announces
 * the appearance changes, slides the centre and settles everything in a closing step. While a side
 * is open, an invisible tap catcher lies over the centre and turns a tap or drag into closing.
 */
#include "platform/ui/SidePanelController.h"

#include "platform/ui/UIAnimationSettings.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

namespace
{
const double kSlideSeconds = 0.25;
const int kDragDistance = 8;
} // namespace

SidePanelController::SidePanelController(QObject* parent)
    : UIViewController(parent)
{
}

SidePanelController::~SidePanelController()
{
    if (m_slide)
        m_slide->stop();
}

SidePanelController* SidePanelController::containerOf(const UIViewController* controller)
{
    // The search starts with the controller itself, so a container finds itself, and otherwise the
    // nearest one above wins.
    for (const UIViewController* screen = controller; screen; screen = screen->parentViewController()) {
        if (auto* container = qobject_cast<SidePanelController*>(const_cast<UIViewController*>(screen)))
            return container;
    }
    return nullptr;
}

void SidePanelController::setCenterPanel(UIViewController* controller)
{
    replacePanel(m_center, controller, true);
}

void SidePanelController::setLeftPanel(UIViewController* controller)
{
    replacePanel(m_left, controller, false);
}

void SidePanelController::setRightPanel(UIViewController* controller)
{
    replacePanel(m_right, controller, false);
}

void SidePanelController::setSideInset(int inset)
{
    // A negative inset counts as 0. The layout runs again because an open centre's offset depends
    // on the inset.
    m_sideInset = qMax(0, inset);
    layoutPanels();
}

void SidePanelController::showLeftPanelAnimated(bool animated)
{
    if (m_left)
        moveTo(LeftVisible, animated);
}

void SidePanelController::showRightPanelAnimated(bool animated)
{
    if (m_right)
        moveTo(RightVisible, animated);
}

void SidePanelController::showCenterPanelAnimated(bool animated)
{
    moveTo(CenterVisible, animated);
}

// slot is the member itself, not a copy, so panelFor() and layoutPanels() see the new panel as
// soon as it is assigned. The container owns its panels: a replaced one is deleted here.
void SidePanelController::replacePanel(QPointer<UIViewController>& slot, UIViewController* controller, bool isCenter)
{
    if (slot == controller)
        return;
    UIViewController* old = slot;
    const bool shown = isAppeared() && (isCenter || panelFor(m_state) == old);
    if (old) {
        if (shown) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        // Deletion waits for the event loop, so the old view is hidden right away to keep it off
        // the screen until then.
        old->deleteLater();
        if (old->isViewLoaded())
            old->view()->hide();
    }
    slot = controller;
    if (!controller) {
        // With the open side panel gone, the centre would stay moved aside over nothing, so it
        // returns without a slide.
        if (!isCenter && m_state != CenterVisible && !panelFor(m_state))
            moveTo(CenterVisible, false);
        return;
    }
    controller->setParent(this);
    if (isViewLoaded()) {
        QWidget* page = controller->view();
        page->setParent(view());
        // setParent() hides the page, hence show(); for a side panel that is not open,
        // layoutPanels() below hides it again.
        page->show();
        if (isCenter) {
            // The stacking from bottom to top is side panels, centre, tap catcher, and a new page
            // must be put into that order.
            page->raise();
            m_tapCatcher->raise();
        } else {
            page->lower();
        }
        layoutPanels();
    }
    if (shown) {
        controller->beginAppearanceTransition(true, false);
        controller->endAppearanceTransition();
    }
}

void SidePanelController::loadView()
{
    auto* root = new QWidget;
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, QColor(53, 55, 60));
    root->setPalette(palette);
    setView(root);
    // Later siblings lie on top, so the centre comes after the sides and the tap catcher is
    // created last.
    for (UIViewController* panel : {m_left.data(), m_right.data(), m_center.data()}) {
        if (panel)
            panel->view()->setParent(root);
    }
    m_tapCatcher = new QWidget(root);
    m_tapCatcher->hide();
    m_tapCatcher->installEventFilter(this);
    root->installEventFilter(this);
    layoutPanels();
}

bool SidePanelController::eventFilter(QObject* watched, QEvent* event)
{
    // The frames are computed from the root's size, so each resize needs a new layout.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutPanels();
    if (watched == m_tapCatcher) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_pressed = true;
            m_pressPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Mouse events on the catcher are consumed, so the page beneath gets no clicks while a
            // side is open.
            return true;
        case QEvent::MouseMove:
            if (m_pressed
                && (static_cast<QMouseEvent*>(event)->position().toPoint() - m_pressPoint).manhattanLength()
                    > kDragDistance) {
                // Clearing the press keeps the later release from closing a second time. The
                // distance adds both axes: 5 across and 4 down make 9, which passes the limit of
                // 8.
                m_pressed = false;
                showCenterPanelAnimated(true);
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (m_pressed) {
                m_pressed = false;
                showCenterPanelAnimated(true);
            }
            return true;
        default:
            break;
        }
    }
    return UIViewController::eventFilter(watched, event);
}

// The centre is included even while it is moved aside; a side panel is included only while it is
// the open one.
QList<UIViewController*> SidePanelController::childViewControllersForAppearance() const
{
    QList<UIViewController*> children;
    if (m_center)
        children.append(m_center);
    if (UIViewController* panel = panelFor(m_state))
        children.append(panel);
    return children;
}

int SidePanelController::centerOffset(State state) const
{
    // A view 320 wide with an inset of 60 gives 260 to the right for the left panel and -260 for
    // the right one. An inset wider than the view gives 0, as does a view not loaded yet.
    const int travel = isViewLoaded() ? qMax(0, viewIfLoaded()->width() - m_sideInset) : 0;
    switch (state) {
    case LeftVisible:
        return travel;
    case RightVisible:
        return -travel;
    case CenterVisible:
        break;
    }
    return 0;
}

UIViewController* SidePanelController::panelFor(State state) const
{
    switch (state) {
    case LeftVisible:
        return m_left;
    case RightVisible:
        return m_right;
    case CenterVisible:
        break;
    }
    return nullptr;
}

void SidePanelController::moveTo(State state, bool animated)
{
    if (state == m_state)
        return;
    // Called only to have the view loaded, because loadView() creates the tap catcher used below.
    view();
    if (m_slide)
        m_slide->stop();
    UIViewController* leavingPanel = panelFor(m_state);
    UIViewController* arrivingPanel = panelFor(state);
    const bool notify = isAppeared();
    if (notify && leavingPanel)
        leavingPanel->beginAppearanceTransition(false, animated);
    if (notify && arrivingPanel)
        arrivingPanel->beginAppearanceTransition(true, animated);
    // Going straight from one side to the other keeps both visible during the slide; the closing
    // step hides the one that left.
    for (UIViewController* panel : {m_left.data(), m_right.data()}) {
        if (panel && panel->isViewLoaded())
            panel->view()->setVisible(panel == arrivingPanel || panel == leavingPanel);
    }
    // Set before the slide starts, so code that runs meanwhile already sees the new state.
    m_state = state;
    m_tapCatcher->setVisible(state != CenterVisible);
    m_tapCatcher->raise();

    // A panel may be replaced and deleted before the slide ends, so the closing step holds
    // pointers that turn null.
    QPointer<UIViewController> leaving = leavingPanel;
    QPointer<UIViewController> arriving = arrivingPanel;
    // Runs either at once or when the slide finishes. The signal comes last, after the frames and
    // appearance calls are done.
    auto finish = [this, leaving, arriving, notify] {
        layoutPanels();
        if (leaving && leaving != panelFor(m_state) && leaving->isViewLoaded())
            leaving->view()->hide();
        if (notify && leaving)
            leaving->endAppearanceTransition();
        if (notify && arriving)
            arriving->endAppearanceTransition();
        emit stateChanged(m_state);
    };
    const int duration = animated ? UIAnimationSettings::durationMs(kSlideSeconds) : 0;
    // Without a centre there is nothing to slide, and a duration of 0 settles directly.
    if (!m_center || duration <= 0) {
        finish();
        return;
    }
    QWidget* page = m_center->view();
    auto* slide = new QPropertyAnimation(page, "pos", this);
    slide->setDuration(duration);
    // Starting from the current position lets a slide that interrupts another continue from where
    // the page stands.
    slide->setStartValue(page->pos());
    slide->setEndValue(QPoint(centerOffset(state), 0));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    // The catcher follows each step so that it keeps covering the moving page.
    connect(slide, &QPropertyAnimation::valueChanged, this,
        [this](const QVariant& value) { m_tapCatcher->move(value.toPoint()); });
    connect(slide, &QPropertyAnimation::finished, this, finish);
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void SidePanelController::layoutPanels()
{
    if (!isViewLoaded() || !m_tapCatcher)
        return;
    const QRect whole = view()->rect();
    for (UIViewController* panel : {m_left.data(), m_right.data()}) {
        // A panel whose view has not been placed inside this one yet is left alone.
        if (panel && panel->isViewLoaded() && panel->view()->parentWidget() == view()) {
            panel->view()->setGeometry(whole);
            panel->view()->setVisible(panel == panelFor(m_state));
        }
    }
    // The centre is shifted, not narrowed: at an offset of 260 in a width of 320, a strip of 60
    // stays in sight.
    const QRect centre = whole.translated(centerOffset(m_state), 0);
    if (m_center && m_center->isViewLoaded())
        m_center->view()->setGeometry(centre);
    m_tapCatcher->setGeometry(centre);
}
