/*
 * Shows a month of days and turns touches on it into choices and page requests. Two month views
 * take turns: slide() fills the hidden one, places it above or below the shown one, swaps the
 * pointers and then animates both together with the grid's own height. Touches are matched to
 * tiles of the front view; a tap goes through tapOn(), while a long vertical drag asks the
 * delegate for another month. slide() reads the days from the logic, so the logic must be on the
 * new month before it is called.
 */
#include "places/DovoGridView.h"

#include "places/DovoMonthView.h"
#include "places/DovoTileView.h"
#include "places/models/DovoLogic.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/ScrollDragHandover.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/ViewExt.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <cmath>

namespace
{
constexpr int kTapTolerance = 20;
constexpr int kLiftTolerance = 21;
// A vertical drag must exceed this to page; one of 20 to 50 points is neither tap nor swipe and
// does nothing.
constexpr int kSwipeDistance = 50;

QGraphicsOpacityEffect* opacityOf(QWidget* view)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    return effect;
}

// Whole points, as a finger is measured.
int wholePoints(qreal distance)
{
    return static_cast<int>(std::floor(std::abs(distance)));
}
} // namespace

DovoGridView::DovoGridView(const QRectF& frame, DovoLogic* logic, DovoViewDelegate* delegate, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_delegate(delegate)
{
    ViewExt::setFrame(this, QRectF(frame.topLeft(), QSizeF(kWidth, frame.height())));
    // Pans and swipes are its own, even inside a scrolling page.
    ScrollDragHandover::keepDrags(this);
    const QRectF monthFrame(0, 0, kWidth, 6 * DovoTileView::kHeight + 1);
    m_backMonthView = new DovoMonthView(monthFrame, this);
    m_frontMonthView = new DovoMonthView(monthFrame, this);
    m_backMonthView->hide();
    const double window = logic ? logic->maxInterval() : DovoLogic::kDefaultMaxInterval;
    m_frontMonthView->setMaxInterval(window);
    m_backMonthView->setMaxInterval(window);
    // Without a logic this returns at once and both month views stay empty.
    jumpToSelectedMonth();
}

DovoGridView::~DovoGridView()
{
    if (m_animation)
        m_animation->stop();
}

void DovoGridView::setSelectedTile(DovoTileView* tile)
{
    if (m_selectedTile == tile)
        return;
    if (m_selectedTile)
        m_selectedTile->setSelected(false);
    m_selectedTile = tile;
    if (tile)
        tile->setSelected(true);
    // Told after both tiles have changed; a null tile clears the selection and reports no date.
    if (DovoViewDelegate* delegate = m_delegate.get())
        delegate->didSelectDate(tile ? tile->date() : std::nullopt);
}

void DovoGridView::setHighlightedTile(DovoTileView* tile)
{
    if (m_highlightedTile == tile)
        return;
    if (m_highlightedTile)
        m_highlightedTile->setHighlighted(false);
    m_highlightedTile = tile;
    if (tile)
        tile->setHighlighted(true);
}

void DovoGridView::setSelectedDate(const std::optional<DovoDate>& date)
{
    m_selectedDate = date;
    emit selectedDateChanged(date);
}

void DovoGridView::selectDate(const DovoDate& date)
{
    // A date that no front tile shows gives null, which clears the selection. The selected date is
    // left alone, so selectedDateChanged is not emitted.
    setSelectedTile(m_frontMonthView->tileForDate(date));
}

void DovoGridView::markTilesForDates(const QList<DovoDate>& dates)
{
    m_frontMonthView->markTilesForDates(dates);
}

void DovoGridView::sizeToFit()
{
    ViewExt::setHeight(this, ViewExt::height(m_frontMonthView));
}

void DovoGridView::slide(SlideDirection direction)
{
    if (!m_logic)
        return;
    // Stopping midway does not emit finished, so finishSlide() is not run for the old slide;
    // m_transitioning stays set until the new one ends.
    if (m_animation)
        m_animation->stop();
    m_transitioning = true;
    m_backMonthView->showDates(m_logic->daysInSelectedMonth(), m_logic->daysInFinalWeekOfPreviousMonth(),
        m_logic->daysInFirstWeekOfFollowingMonth());

    // The row both months show stays in view while they slide.
    const bool sharedRow = (direction == SlideUp && !m_logic->daysInFinalWeekOfPreviousMonth().isEmpty())
        || (direction == SlideDown && !m_logic->daysInFirstWeekOfFollowingMonth().isEmpty());
    // Example with 5-week months, 221 points high, the front one at 0: sliding up puts the back
    // view at 221, or at 177 with a shared row; sliding down puts it at -220, or at -176 with its
    // last row over the front's first.
    const qreal rowHeight = DovoTileView::kHeight;
    qreal backTop = 0;
    if (direction == SlideUp)
        backTop = ViewExt::maxY(m_frontMonthView) - (sharedRow ? rowHeight : 0);
    else if (direction == SlideDown)
        backTop = ((sharedRow ? 1.0 : 0.0) - m_backMonthView->numWeeks()) * rowHeight;
    ViewExt::setY(m_backMonthView, backTop);
    m_backMonthView->show();
    m_backMonthView->raise();

    DovoMonthView* leaving = m_frontMonthView;
    DovoMonthView* arriving = m_backMonthView;
    const QRect leavingEnd = leaving->geometry().translated(0, static_cast<int>(-backTop));
    const QRect arrivingEnd(0, 0, arriving->width(), arriving->height());
    const QRect gridEnd(geometry().topLeft(), QSize(width(), arriving->height()));
    // Swapped before the animation runs, so that selecting, marking and hit-testing already work
    // on the arriving month.
    swapMonthViews();

    // A jump, or a duration of 0 from the animation settings, goes straight to the end state and
    // finishes within this call.
    const int duration = direction == SlideNone ? 0 : UIAnimationSettings::durationMs(0.5);
    if (duration <= 0) {
        leaving->setGeometry(leavingEnd);
        opacityOf(leaving)->setOpacity(0);
        arriving->setGeometry(arrivingEnd);
        opacityOf(arriving)->setOpacity(1);
        setGeometry(gridEnd);
        finishSlide();
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    group->setObjectName(QStringLiteral("DovoSwitchMonths"));
    const auto animate = [&](QObject* target, const QByteArray& property, const QVariant& from, const QVariant& to) {
        auto* animation = new QPropertyAnimation(target, property, group);
        animation->setDuration(duration);
        animation->setStartValue(from);
        animation->setEndValue(to);
        group->addAnimation(animation);
    };
    opacityOf(arriving)->setOpacity(0);
    animate(leaving, "geometry", leaving->geometry(), leavingEnd);
    animate(opacityOf(leaving), "opacity", 1.0, 0.0);
    animate(arriving, "geometry", arriving->geometry(), arrivingEnd);
    animate(opacityOf(arriving), "opacity", 0.0, 1.0);
    // The grid's height changes along with the slide; DovoView watches these resizes to keep the
    // table below it.
    animate(this, "geometry", geometry(), gridEnd);
    connect(group, &QAbstractAnimation::finished, this, &DovoGridView::finishSlide);
    m_animation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void DovoGridView::swapMonthViews()
{
    std::swap(m_frontMonthView, m_backMonthView);
    m_frontMonthView->raise();
}

void DovoGridView::finishSlide()
{
    m_transitioning = false;
    m_backMonthView->hide();
}

DovoTileView* DovoGridView::tileAtPoint(const QPointF& point) const
{
    if (!rect().contains(point.toPoint()))
        return nullptr;
    // Tiles are matched by origin and nominal size, as a selected or today's tile has grown over
    // its neighbours by a point. Edges count as inside, so x = 46 belongs to the first column,
    // which is tested first.
    const QPointF inMonth = point - QPointF(m_frontMonthView->pos());
    for (DovoTileView* tile : m_frontMonthView->tiles()) {
        if (tile->date()
            && QRectF(tile->origin(), QSizeF(DovoTileView::kWidth, DovoTileView::kHeight)).contains(inMonth))
            return tile;
    }
    return nullptr;
}

void DovoGridView::mousePressEvent(QMouseEvent* event)
{
    m_startPoint = event->position();
    m_movePoint = m_startPoint;
    setHighlightedTile(tileAtPoint(m_startPoint));
}

void DovoGridView::mouseMoveEvent(QMouseEvent* event)
{
    m_movePoint = event->position();
    setHighlightedTile(tileAtPoint(m_movePoint));
}

void DovoGridView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF lifted = event->position();
    QPointF point = lifted;
    DovoTileView* tile = tileAtPoint(point);
    // A finger lifted off the grid after a long vertical move counts where it last was on it.
    if (!tile && wholePoints(point.y() - m_startPoint.y()) >= kLiftTolerance) {
        point = m_movePoint;
        tile = tileAtPoint(point);
    }
    if (tile) {
        // A move of 19.9 points floors to 19 and still makes a tap; the day taken is the one where
        // the touch ended, which may be a neighbour of the one pressed.
        const bool tap = wholePoints(point.x() - m_startPoint.x()) < kTapTolerance
            && wholePoints(point.y() - m_startPoint.y()) < kTapTolerance;
        if (tap) {
            tapOn(tile);
        } else if (DovoViewDelegate* delegate = m_delegate.get()) {
            // The swipe is measured to the lifting point itself, even off the grid: from y = 200
            // to 149 is 51 points up and asks for the following month.
            if (m_startPoint.y() - lifted.y() > kSwipeDistance)
                delegate->showFollowingMonth();
            else if (lifted.y() - m_startPoint.y() > kSwipeDistance)
                delegate->showPreviousMonth();
        }
    }
    setHighlightedTile(nullptr);
}

void DovoGridView::tapOn(DovoTileView* tile)
{
    if (!tile->isValidDate())
        return;
    const DovoDate day = *tile->date();
    if (tile->belongsToAdjacentMonth()) {
        const DovoDate firstShown = DovoDate::dateFromNSDate(m_logic ? m_logic->baseDate() : QDateTime());
        if (DovoViewDelegate* delegate = m_delegate.get()) {
            // With a base date in May, 2 June compares greater and pages forward; 30 April does
            // not and pages back.
            if (day.compare(firstShown) > 0)
                delegate->showFollowingMonth();
            else
                delegate->showPreviousMonth();
        }
        // If the delegate slid during the call, the front view is already the new month and has
        // its own tile for the day; if it shows no such day, the tapped tile is selected. The
        // selected date is not set here, so the day becomes a choice with a further tap.
        DovoTileView* shown = m_frontMonthView->tileForDate(day);
        setSelectedTile(shown ? shown : tile);
        return;
    }
    setSelectedTile(tile);
    setSelectedDate(day);
}

void DovoGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap background = ImageLibrary::imageNamed(QStringLiteral("Dovo.bundle/dovo_grid_background.png"));
    if (!background.isNull())
        painter.drawPixmap(rect(), background);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), QColor::fromRgbF(0.63, 0.65, 0.68));
}
