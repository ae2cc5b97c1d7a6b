/*
 * Moves a content widget behind a fixed viewport in answer to presses, wheel turns and calls from
 * code. Offset changes go through applyOffset, which places the content, lets a subclass lay it
 * out and then tells the delegate. A press ends as a tap or, once past the slop, becomes a drag; a
 * drag released off its resting place is carried there by animateTo. One animation is held at a
 * time, so stopAnimation comes before a new move.
 */
#include "platform/ui/UIScrollView.h"

#include "platform/ui/ScrollDragHandover.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace
{
// A press moves this far before it counts as a drag rather than a tap.
constexpr double kDragSlop = 6;
// A wheel turn with an angle delta of 120 moves the content 120 / 120 * 40 = 40 points.
constexpr double kWheelStep = 40;
} // namespace

UIScrollView::UIScrollView(QWidget* parent)
    : QWidget(parent)
    , m_contentView(new QWidget(this))
{
    m_contentView->setObjectName(QStringLiteral("contentView"));
    placeContent();
    // Drags that start on the content's controls come here too.
    ScrollDragHandover::install();
}

UIScrollView::~UIScrollView()
{
    // The animation is a child, which the base destructor would delete only after this class's
    // members are gone, so its steps are cut off here first.
    stopAnimation();
}

void UIScrollView::setContentSize(const QSizeF& size)
{
    // The offset stays as it was and the delegate hears no scroll; only the content widget and the
    // subclass's layout follow the new size.
    m_contentSize = size;
    placeContent();
    layoutContent();
}

void UIScrollView::setContentOffset(const QPointF& offset)
{
    setContentOffset(offset, false);
}

void UIScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    stopAnimation();
    if (!animated) {
        // The offset is taken as given, without clamping to the resting range.
        applyOffset(offset);
        return;
    }
    animateTo(offset, [this] {
        if (UIScrollViewDelegate* delegate = m_delegate.get())
            delegate->scrollViewDidEndScrollingAnimation(this);
    });
}

// Moves over 0.3 s (at once with animations off), then runs `done` unless this view went away.
void UIScrollView::animateTo(const QPointF& target, const std::function<void()>& done)
{
    const int duration = UIAnimationSettings::durationMs(0.3);
    // With nothing to animate the target is still applied, so the delegate hears one scroll and
    // then the completion. That scroll callback may delete this view, hence the guarded pointer.
    if (duration == 0 || target == m_contentOffset) {
        QPointer<UIScrollView> self(this);
        applyOffset(target);
        if (self)
            done();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(m_contentOffset);
    animation->setEndValue(target);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { applyOffset(value.toPointF()); });
    connect(animation, &QVariantAnimation::finished, this, done);
    // Stored before the start, so that a scroll callback which begins another move finds this
    // animation and can stop it.
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void UIScrollView::setContentInset(const UIEdgeInsets& inset)
{
    m_contentInset = inset;
}

QPointF UIScrollView::minimumContentOffset() const
{
    return QPointF(-m_contentInset.left, -m_contentInset.top);
}

QPointF UIScrollView::maximumContentOffset() const
{
    // The maximum never falls below the minimum, which qBound needs. Without insets, content 1000
    // high in a view 480 high gives 520, while content 100 high gives max(0, -380) = 0.
    const QPointF minimum = minimumContentOffset();
    return QPointF(qMax(minimum.x(), m_contentSize.width() + m_contentInset.right - width()),
        qMax(minimum.y(), m_contentSize.height() + m_contentInset.bottom - height()));
}

QPointF UIScrollView::clampedOffset(const QPointF& offset) const
{
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    return QPointF(qBound(minimum.x(), offset.x(), maximum.x()), qBound(minimum.y(), offset.y(), maximum.y()));
}

QPointF UIScrollView::restingOffset(const QPointF& offset) const
{
    QPointF target = offset;
    if (m_pagingEnabled && width() > 0 && height() > 0) {
        // Rounds to the nearest page: at width 320 an offset of 500 is 1.56 pages, so it goes to 2
        // * 320 = 640, unless the clamp below finds that the content ends sooner.
        target.setX(std::round(offset.x() / width()) * width());
        target.setY(std::round(offset.y() / height()) * height());
    }
    return clampedOffset(target);
}

void UIScrollView::applyOffset(const QPointF& offset)
{
    // The delegate comes last, so it sees the new offset with the content already in place, and
    // nothing here touches the view after its callback.
    m_contentOffset = offset;
    placeContent();
    layoutContent();
    if (UIScrollViewDelegate* delegate = m_delegate.get())
        delegate->scrollViewDidScroll(this);
}

// The content widget covers the content and whatever of the viewport lies beyond it, so that
// subviews placed past the content's end (a footer under the last row) still show.
void UIScrollView::placeContent()
{
    // Content 100 high scrolled by 30 in a view 400 high gets a widget 430 high; starting at -30,
    // it reaches exactly to the viewport's lower edge.
    const double right = qMax(m_contentSize.width(), m_contentOffset.x() + width());
    const double bottom = qMax(m_contentSize.height(), m_contentOffset.y() + height());
    m_contentView->setGeometry(static_cast<int>(std::round(-m_contentOffset.x())),
        static_cast<int>(std::round(-m_contentOffset.y())), static_cast<int>(std::ceil(qMax(1.0, right))),
        static_cast<int>(std::ceil(qMax(1.0, bottom))));
}

void UIScrollView::stopAnimation()
{
    if (m_animation) {
        // Disconnecting first keeps further steps and the completion of the abandoned move from
        // reaching this view. Stopping then lets the animation delete itself.
        m_animation->disconnect(this);
        m_animation->stop();
    }
    m_animation = nullptr;
    m_decelerating = false;
}

void UIScrollView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeContent();
    layoutContent();
}

void UIScrollView::tapAt(const QPointF& point)
{
    QWidget* hit = m_contentView->childAt(m_contentView->mapFrom(this, point.toPoint()));
    UITapGestureRecognizer* recognizer = UITapGestureRecognizer::recognizerAt(hit, m_contentView);
    // A tap that no view of the content answers goes to the scroll view's own recognizer.
    if (!recognizer)
        recognizer = findChild<UITapGestureRecognizer*>(QString(), Qt::FindDirectChildrenOnly);
    if (recognizer)
        recognizer->recognize();
}

void UIScrollView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press catches moving content where it is. This must precede saving the press offset, from
    // which the whole drag is measured.
    stopAnimation();
    m_tracking = true;
    m_pressPos = event->position();
    m_pressOffset = m_contentOffset;
    touchBeganAt(m_pressPos);
    event->accept();
}

void UIScrollView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking)
        return;
    const QPointF delta = event->position() - m_pressPos;
    if (!m_dragging) {
        // The distance is across plus down, so 3 points each way already make 6 and start a drag.
        if (!m_scrollEnabled || delta.manhattanLength() < kDragSlop)
            return;
        touchCancelled();
        m_dragging = true;
        if (UIScrollViewDelegate* delegate = m_delegate.get())
            delegate->scrollViewWillBeginDragging(this);
        if (!m_dragging)
            return;
    }
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    // Vertical drags always follow (lists bounce even when short); sideways only over wider content.
    const bool horizontal = maximum.x() > minimum.x();
    // Measured from the press rather than from the last event, so rounding and stretching do not
    // add up over a long drag.
    QPointF wanted = m_pressOffset - delta;
    if (!horizontal)
        wanted.setX(m_contentOffset.x());
    // Past an edge the content follows at half speed: with a lower limit of 0, a wanted offset of
    // -60 becomes -30. Without bouncing it stops at the limit.
    auto stretch = [this](double value, double low, double high) {
        if (!m_bounces)
            return qBound(low, value, high);
        if (value < low)
            return low - (low - value) / 2;
        if (value > high)
            return high + (value - high) / 2;
        return value;
    };
    applyOffset(QPointF(stretch(wanted.x(), minimum.x(), maximum.x()), stretch(wanted.y(), minimum.y(), maximum.y())));
}

void UIScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking) {
        event->ignore();
        return;
    }
    m_tracking = false;
    if (!m_dragging) {
        // The highlight is ended before the tap is delivered, and the view is not used again after
        // tapAt.
        touchCancelled();
        tapAt(event->position());
        return;
    }
    m_dragging = false;
    const QPointF target = restingOffset(m_contentOffset);
    const bool willDecelerate = target != m_contentOffset;
    QPointer<UIScrollView> self(this);
    if (UIScrollViewDelegate* delegate = m_delegate.get())
        delegate->scrollViewDidEndDragging(this, willDecelerate);
    if (!self || !willDecelerate)
        return;
    // The delegate may have moved the content (or changed the insets) itself; settle from there.
    const QPointF settle = restingOffset(m_contentOffset);
    // Ends any move the delegate started in its callback. It also clears m_decelerating, so the
    // flag has to be set after it.
    stopAnimation();
    m_decelerating = true;
    auto finish = [this] {
        // Cleared before the callback, so the delegate already finds the view at rest.
        m_decelerating = false;
        if (UIScrollViewDelegate* delegate = m_delegate.get())
            delegate->scrollViewDidEndDecelerating(this);
    };
    animateTo(settle, finish);
}

void UIScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    QPointF step = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * kWheelStep
                                                : QPointF(event->pixelDelta());
    // With paging, a turn of whatever strength asks for one full page in its direction; only the
    // sign of the step counts.
    if (m_pagingEnabled) {
        step = QPointF(step.x() == 0 ? 0 : std::copysign(width(), step.x()),
            step.y() == 0 ? 0 : std::copysign(height(), step.y()));
    }
    // A wheel target is already a resting place, so the content neither stretches nor needs to
    // spring back. The event is accepted even at an edge, which keeps it from scrolling a parent.
    const QPointF target = restingOffset(m_contentOffset - step);
    event->accept();
    if (target == m_contentOffset)
        return;
    stopAnimation();
    // Each notch is a short drag, so that the delegate hears the same story as from a finger.
    QPointer<UIScrollView> self(this);
    m_dragging = true;
    if (UIScrollViewDelegate* delegate = m_delegate.get())
        delegate->scrollViewWillBeginDragging(this);
    if (!self)
        return;
    applyOffset(target);
    if (!self)
        return;
    m_dragging = false;
    if (UIScrollViewDelegate* delegate = m_delegate.get())
        delegate->scrollViewDidEndDragging(this, false);
}
