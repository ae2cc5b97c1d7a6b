/*
 * Keeps a stack of screens and carries out changes to it as one transition at a time. The push,
 * pop and set methods work out the new stack and a direction, then hand both to changeStack(),
 * which records the stack, sends the first half of the appearance calls, swaps the pages and may
 * start an animation. complete() is the common end of these paths: it sends the second half and
 * lets removed screens go. The members describing the running change are shared by these steps, so
 * a new change first finishes the old one.
 */
#include "platform/ui/UINavigationController.h"

#include "platform/ui/SnapshotView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"

#include <QEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

UINavigationController::UINavigationController(UIViewController* rootViewController, QObject* parent)
    : UIViewController(parent)
{
    if (rootViewController)
        setViewControllers({rootViewController}, false);
}

UINavigationController::~UINavigationController()
{
    // Disconnected before it is stopped, so that complete() cannot be called on a controller that
    // is being torn down.
    if (m_animation) {
        m_animation->disconnect(this);
        m_animation->stop();
    }
}

QList<UIViewController*> UINavigationController::viewControllers() const
{
    return livingControllers(m_stack);
}

UIViewController* UINavigationController::topViewController() const
{
    const QList<UIViewController*> stack = viewControllers();
    return stack.isEmpty() ? nullptr : stack.last();
}

UIViewController* UINavigationController::visibleViewController() const
{
    return topViewController();
}

// A null controller or one already on the stack is ignored, so a push cannot put the same screen
// on the stack twice.
void UINavigationController::pushViewController(UIViewController* controller, bool animated)
{
    QList<UIViewController*> stack = viewControllers();
    if (!controller || stack.contains(controller))
        return;
    stack.append(controller);
    changeStack(stack, animated, std::nullopt, Direction::Forward);
}

UIViewController* UINavigationController::popViewControllerAnimated(bool animated)
{
    QList<UIViewController*> stack = viewControllers();
    if (stack.size() < 2)
        return nullptr;
    UIViewController* popped = stack.takeLast();
    changeStack(stack, animated, std::nullopt, Direction::Backward);
    return popped;
}

// With A, B, C, D on the stack, popping to B finds index 1, returns C and D, and keeps A and B. A
// controller that is not on the stack, or is already on top, changes nothing and gives an empty
// list.
QList<UIViewController*> UINavigationController::popToViewController(UIViewController* controller, bool animated)
{
    QList<UIViewController*> stack = viewControllers();
    const int index = stack.indexOf(controller);
    if (index < 0 || index == stack.size() - 1)
        return {};
    const QList<UIViewController*> popped = stack.mid(index + 1);
    changeStack(stack.mid(0, index + 1), animated, std::nullopt, Direction::Backward);
    return popped;
}

QList<UIViewController*> UINavigationController::popToRootViewControllerAnimated(bool animated)
{
    const QList<UIViewController*> stack = viewControllers();
    return stack.isEmpty() ? QList<UIViewController*>() : popToViewController(stack.first(), animated);
}

void UINavigationController::setViewControllers(const QList<UIViewController*>& controllers, bool animated)
{
    const QList<UIViewController*> old = viewControllers();
    // The slide goes backward when the new top was already on the old stack: from A, B, C to A, B
    // is a step back, while from A, B, C to A, D is a step forward.
    const bool forward = controllers.isEmpty() || old.isEmpty() || !old.contains(controllers.last());
    changeStack(controllers, animated, std::nullopt, forward ? Direction::Forward : Direction::Backward);
}

void UINavigationController::pushViewControllerAnimations(UIViewController* controller, const UITransition& animation)
{
    QList<UIViewController*> stack = viewControllers();
    if (!controller || stack.contains(controller))
        return;
    stack.append(controller);
    changeStack(stack, true, animation, Direction::Forward);
}

UIViewController* UINavigationController::popViewControllerAnimations(const UITransition& animation)
{
    QList<UIViewController*> stack = viewControllers();
    if (stack.size() < 2)
        return nullptr;
    UIViewController* popped = stack.takeLast();
    changeStack(stack, true, animation, Direction::Backward);
    return popped;
}

void UINavigationController::setViewControllersAnimations(
    const QList<UIViewController*>& controllers, const UITransition& animation)
{
    // The direction is fixed to Forward here, so a Push transition slides the new screen over the
    // old one even if the new top was on the stack before.
    changeStack(controllers, true, animation, Direction::Forward);
}

UINavigationBar* UINavigationController::navigationBar()
{
    // The bar is created in loadView(), so the view is asked for first to have it loaded.
    view();
    return m_bar;
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    // The wish is stored even before the view exists; loadView() applies it to the new bar.
    m_barHidden = hidden;
    if (isViewLoaded()) {
        m_bar->setHidden(hidden);
        layoutContent();
    }
}

// Screens may have been stacked before there was a view to hold them. Their pages are collected
// here under m_content, with just the top one visible, and the bar gets the top screen's item, so
// the result matches what changeStack() would have set up.
void UINavigationController::loadView()
{
    QWidget* root = makePlainView();
    m_content = new QWidget(root);
    m_bar = new UINavigationBar(root);
    m_bar->setHidden(m_barHidden);
    root->installEventFilter(this);
    setView(root);
    for (UIViewController* controller : viewControllers()) {
        QWidget* page = controller->view();
        page->setParent(m_content);
        page->setVisible(controller == topViewController());
    }
    if (UIViewController* top = topViewController())
        m_bar->setTopItem(top->navigationItem());
    layoutContent();
}

bool UINavigationController::eventFilter(QObject* watched, QEvent* event)
{
    // The loaded check comes first so that a stray event does not make view() load the view.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutContent();
    return UIViewController::eventFilter(watched, event);
}

QList<UIViewController*> UINavigationController::childViewControllersForAppearance() const
{
    UIViewController* top = topViewController();
    return top ? QList<UIViewController*>{top} : QList<UIViewController*>();
}

// A 320 by 480 root with the bar showing gives a content area at y 44 that is 436 high; with the
// bar hidden it is the full 480. Pages not yet loaded are skipped rather than loaded, and so are
// pages that currently sit under another parent.
void UINavigationController::layoutContent()
{
    if (!isViewLoaded() || !m_content)
        return;
    QWidget* root = view();
    const int top = m_barHidden ? 0 : UINavigationBar::kHeight;
    m_bar->setGeometry(0, 0, root->width(), UINavigationBar::kHeight);
    m_content->setGeometry(0, top, root->width(), qMax(0, root->height() - top));
    for (UIViewController* controller : viewControllers()) {
        if (controller->isViewLoaded() && controller->view()->parentWidget() == m_content)
            controller->view()->setGeometry(m_content->rect());
    }
    if (m_snapshot)
        m_snapshot->setGeometry(m_content->rect());
}

// The stack comes by value because nulls are removed from it. An unfinished transition is
// completed first, since its leaving, arriving and removed screens are held in the members that
// are about to be overwritten.
void UINavigationController::changeStack(
    QList<UIViewController*> stack, bool animated, std::optional<UITransition> animation, Direction direction)
{
    finishTransition();
    stack.removeAll(nullptr);
    const QList<UIViewController*> old = viewControllers();
    UIViewController* leaving = old.isEmpty() ? nullptr : old.last();
    UIViewController* arriving = stack.isEmpty() ? nullptr : stack.last();

    m_removed.clear();
    for (UIViewController* controller : old) {
        if (!stack.contains(controller))
            m_removed.append(controller);
    }
    m_stack.clear();
    for (UIViewController* controller : stack) {
        m_stack.append(controller);
        // Becoming the QObject parent is what makes this controller the owner of the screen.
        if (controller->parent() != this)
            controller->setParent(this);
        controller->m_navigationController = this;
    }

    // Just a change of the top screen counts as a transition. Going from A, C to B, C leaves both
    // pointers null, and complete() then merely disposes of A.
    m_leaving = leaving != arriving ? leaving : nullptr;
    m_arriving = leaving != arriving ? arriving : nullptr;
    // Recorded once for the whole change, so that each begin call sent below gets its matching end
    // call in complete(), even if the appeared state changes in between.
    m_notify = isAppeared();
    if (!m_leaving && !m_arriving) {
        complete();
        return;
    }
    // The new screen's view loads, and takes its place and size, before anyone is told, as on
    // the phone: a screen laying itself out in "will appear" sees its real height.
    if (m_arriving && isViewLoaded()) {
        QWidget* page = m_arriving->view();
        if (page->parentWidget() != m_content)
            page->setParent(m_content);
        page->setGeometry(m_content->rect());
    }
    if (m_notify && m_leaving)
        m_leaving->beginAppearanceTransition(false, animated);
    if (m_notify && m_arriving)
        m_arriving->beginAppearanceTransition(true, animated);

    // With no view loaded there is nothing to swap or animate; loadView() places the pages later,
    // and complete() still has to release the removed screens.
    if (!isViewLoaded()) {
        complete();
        return;
    }

    QPixmap picture;
    const UITransition effect = animation.value_or(
        UITransition::push(direction == Direction::Forward ? UITransition::FromRight : UITransition::FromLeft, 0.3));
    const int duration = animated ? UIAnimationSettings::durationMs(effect.duration) : 0;
    // The picture has to be taken before the old page is hidden below; during the animation it
    // stands in for that page.
    if (duration > 0 && m_leaving && m_leaving->isViewLoaded() && m_leaving->view()->isVisible())
        picture = m_leaving->view()->grab();

    if (m_arriving) {
        QWidget* page = m_arriving->view();
        page->show();
        page->raise();
        m_bar->setTopItem(m_arriving->navigationItem());
    } else {
        m_bar->setTopItem(nullptr);
    }
    if (m_leaving && m_leaving->isViewLoaded())
        m_leaving->view()->hide();

    // Without a duration, a picture or an arriving screen there is nothing to animate, so the
    // change is finished within this call.
    if (duration <= 0 || picture.isNull() || !m_arriving) {
        complete();
        return;
    }

    auto* snapshot = new SnapshotView(picture, m_content);
    snapshot->setGeometry(m_content->rect());
    snapshot->show();
    m_snapshot = snapshot;
    QWidget* page = m_arriving->view();
    const int width = m_content->width();
    const int height = m_content->height();
    auto* group = new QParallelAnimationGroup(this);
    // The target is put at its starting point at once, so it is not drawn at its final place
    // before the first step. The animations are children of the group and are deleted along with
    // it.
    auto addMove = [&](QWidget* target, QPoint from, QPoint to) {
        auto* move = new QPropertyAnimation(target, "pos", group);
        move->setDuration(duration);
        move->setStartValue(from);
        move->setEndValue(to);
        move->setEasingCurve(effect.timing);
        target->move(from);
        group->addAnimation(move);
    };
    // The offset is where the new screen starts, relative to its final place. In a 320-wide area a
    // standard push has offset (320, 0): the page moves from 320 to 0 while the old picture drifts
    // to about -107, a third of the way. A standard pop has (-320, 0): the picture leaves to 320
    // and the page comes in from about -107.
    QPoint offset;
    switch (effect.subtype) {
    case UITransition::FromRight:
        offset = QPoint(width, 0);
        break;
    case UITransition::FromLeft:
        offset = QPoint(-width, 0);
        break;
    case UITransition::FromTop:
        offset = QPoint(0, -height);
        break;
    case UITransition::FromBottom:
        offset = QPoint(0, height);
        break;
    }
    if (effect.type == UITransition::Fade) {
        // The picture lies on top and fades out over the new page, which is already in its final
        // place.
        snapshot->raise();
        auto* fade = new QPropertyAnimation(snapshot, "opacity", group);
        fade->setDuration(duration);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        fade->setEasingCurve(effect.timing);
        group->addAnimation(fade);
    } else if (effect.type == UITransition::Reveal
        || (effect.type == UITransition::Push && direction == Direction::Backward)) {
        // The old screen slides away and uncovers the new one.
        snapshot->raise();
        addMove(snapshot, QPoint(0, 0), -offset);
        if (effect.type == UITransition::Push)
            addMove(page, offset / 3, QPoint(0, 0));
    } else {
        // Here the new page covers the old one. Unless the type is Push, the old picture stays
        // still underneath.
        page->raise();
        addMove(page, offset, QPoint(0, 0));
        if (effect.type == UITransition::Push)
            addMove(snapshot, QPoint(0, 0), -offset / 3);
    }
    m_animation = group;
    connect(group, &QAbstractAnimation::finished, this, &UINavigationController::complete);
    // The group deletes itself when it stops; m_animation is a guarded pointer, so it cannot be
    // left dangling.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void UINavigationController::finishTransition()
{
    if (!m_animation)
        return;
    QAbstractAnimation* running = m_animation;
    // Jumping to the end can itself emit finished, so the connection is cut first and complete()
    // is then called directly, exactly once.
    running->disconnect(this);
    running->setCurrentTime(running->totalDuration());
    running->stop();
    complete();
}

void UINavigationController::complete()
{
    // Cleared before anything else so that a change started from one of the calls below sees no
    // running transition and does not try to finish this one again.
    m_animation = nullptr;
    if (m_snapshot) {
        m_snapshot->hide();
        m_snapshot->deleteLater();
        m_snapshot = nullptr;
    }
    if (m_arriving && m_arriving->isViewLoaded() && m_content)
        m_arriving->view()->move(0, 0);
    // The state is copied out and reset before any screen is called, because a screen may change
    // the stack from inside its end call and so fill these members anew. The guarded pointers also
    // cover a screen that gets deleted by such a call.
    QPointer<UIViewController> leaving = m_leaving;
    QPointer<UIViewController> arriving = m_arriving;
    const bool notify = m_notify;
    const QList<QPointer<UIViewController>> removed = m_removed;
    m_leaving = nullptr;
    m_arriving = nullptr;
    m_removed.clear();
    m_notify = false;
    if (notify && leaving)
        leaving->endAppearanceTransition();
    if (notify && arriving)
        arriving->endAppearanceTransition();
    for (const QPointer<UIViewController>& controller : removed) {
        // A screen that was put back on the stack during the end calls is kept.
        if (!controller || viewControllers().contains(controller))
            continue;
        controller->m_navigationController = nullptr;
        if (controller->isViewLoaded())
            controller->view()->hide();
        // Deletion is deferred, so a pointer returned by one of the pop methods is still good when
        // the caller receives it.
        controller->deleteLater();
    }
}
