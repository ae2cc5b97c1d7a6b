/*
 * Puts together the calendar: a header with month title, two arrows and weekday names, and below
 * it the day grid with a table under it. Arrow presses are passed to the delegate, while the
 * slide, select and mark calls are handed to the grid. The title follows the logic's signal. The
 * grid changes its height as months turn, so an event filter on it keeps the table and shadow
 * against its lower edge. The logic must be on the wanted month before a slide is asked for.
 */
#include "places/DovoView.h"

#include "places/DovoGridView.h"
#include "places/models/DovoLogic.h"
#include "platform/system/DeviceClock.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

#include <QEvent>

#include <cmath>

namespace
{
QPixmap dovoViewImage(const char* name)
{
    return ImageLibrary::imageNamed(QStringLiteral("Dovo.bundle/") + QString::fromLatin1(name));
}
} // namespace

DovoView::DovoView(const QRectF& frame, DovoViewDelegate* delegate, DovoLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_delegate(delegate)
    , m_logic(logic)
{
    ViewExt::setFrame(this, frame);
    ViewExt::setBackgroundColor(this, Qt::white);

    m_headerView = new QWidget(this);
    ViewExt::setFrame(m_headerView, QRectF(0, 0, frame.width(), kHeaderHeight));
    ViewExt::setBackgroundColor(m_headerView, Qt::gray);
    addSubviewsToHeaderView(m_headerView);

    m_contentView = new QWidget(this);
    ViewExt::setFrame(m_contentView, QRectF(0, kHeaderHeight, frame.width(), frame.height() - kHeaderHeight));
    addSubviewsToContentView(m_contentView);

    // The header, with its title label, must exist by now, since setHeaderTitleText() writes to
    // it; later months arrive by the signal.
    if (logic) {
        setHeaderTitleText(logic->selectedMonthNameAndYear());
        connect(logic, &DovoLogic::selectedMonthNameAndYearChanged, this, &DovoView::setHeaderTitleText);
    }
}

DovoView::~DovoView()
{
    // Stops following the grid and the logic before the children go.
    if (m_gridView)
        m_gridView->removeEventFilter(this);
    if (m_logic)
        disconnect(m_logic, nullptr, this, nullptr);
}

void DovoView::addSubviewsToHeaderView(QWidget* headerView)
{
    const qreal width = ViewExt::width(headerView);
    auto* background = new UIImageView(dovoViewImage("dovo_grid_background.png"), headerView);
    ViewExt::setFrame(background, QRectF(0, 0, width, kHeaderHeight));

    m_previousButton = new UIButton(headerView);
    ViewExt::setFrame(m_previousButton, QRectF(ViewExt::minX(this), 3, 46, 30));
    m_previousButton->setImage(dovoViewImage("dovo_left_arrow.png"), UIControlStateNormal);
    m_previousButton->addTarget(
        this, [this](UIControl*) { showPreviousMonth(); }, UIControl::TouchUpInside);

    m_headerTitleLabel = new UILabel(headerView);
    ViewExt::setFrame(m_headerTitleLabel, QRectF(width / 2 - 100, 3, 200, 17));
    m_headerTitleLabel->setFont(UIFont::boldSystemFontOfSize(22));
    m_headerTitleLabel->setTextAlignment(UITextAlignmentCenter);
    m_headerTitleLabel->setTextPattern(dovoViewImage("dovo_header_text_fill.png"));
    m_headerTitleLabel->setShadowColor(Qt::white);
    m_headerTitleLabel->setShadowOffset(QSizeF(0, 1));
    m_headerTitleLabel->setBackgroundColor(QColor());

    m_followingButton = new UIButton(headerView);
    ViewExt::setFrame(m_followingButton, QRectF(width - 46, 3, 46, 30));
    m_followingButton->setImage(dovoViewImage("dovo_right_arrow.png"), UIControlStateNormal);
    m_followingButton->addTarget(
        this, [this](UIControl*) { showFollowingMonth(); }, UIControl::TouchUpInside);

    // The short weekday names from the calendar's first weekday on.
    const QLocale locale = DeviceClock::locale();
    // standaloneDayName counts from 1 for Monday to 7 for Sunday. With first = 7 the labels run 7,
    // 1, 2 and on to 6, so Sunday leads.
    const int first = static_cast<int>(DeviceClock::firstWeekday());
    // Labels whose left edge would lie past the header are left out: at a width of 200 the fifth
    // starts at 184 and is the last.
    for (int i = 0; i * 46 < width && i < 7; ++i) {
        auto* label = new UILabel(headerView);
        ViewExt::setFrame(label, QRectF(i * 46, 30, 46, 15));
        label->setText(locale.standaloneDayName((first - 1 + i) % 7 + 1, QLocale::ShortFormat));
        label->setFont(UIFont::boldSystemFontOfSize(10));
        label->setTextAlignment(UITextAlignmentCenter);
        label->setTextColor(QColor::fromRgbF(0.3, 0.3, 0.3));
        label->setShadowColor(Qt::white);
        label->setShadowOffset(QSizeF(0, 1));
        label->setBackgroundColor(QColor());
        m_weekdayLabels.append(label);
    }
}

void DovoView::addSubviewsToContentView(QWidget* contentView)
{
    // The empty frame is enough: the grid takes its own width of 322 and, given a logic, its
    // height from the month it shows.
    m_gridView = new DovoGridView(QRectF(0, 0, 0, 0), m_logic, m_delegate.get(), contentView);
    m_tableView = new UITableView(UITableView::StylePlain, contentView);
    m_shadowView = new UIImageView(dovoViewImage("dovo_grid_shadow.png"), contentView);
    m_shadowView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stacking order: the grid lies over the table, and the shadow over both without taking
    // touches.
    m_gridView->raise();
    m_shadowView->raise();
    m_gridView->sizeToFit();
    m_gridView->installEventFilter(this);
    // The filter was installed after the grid got its size, so the first layout is asked for here.
    layoutUnderGrid();
}

void DovoView::layoutUnderGrid()
{
    if (!m_gridView || !m_tableView)
        return;
    // The table gets what is left: with 400 points of content and a grid of 221 it is 179 high,
    // and 0 when the grid is taller.
    const qreal gridBottom = ViewExt::maxY(m_gridView);
    ViewExt::setFrame(m_tableView,
        QRectF(0, gridBottom, ViewExt::width(m_contentView), qMax(0.0, ViewExt::height(m_contentView) - gridBottom)));
    const qreal shadowHeight
        = m_shadowView->image().isNull() ? 0 : m_shadowView->image().deviceIndependentSize().height();
    ViewExt::setFrame(m_shadowView, QRectF(0, gridBottom, ViewExt::width(m_contentView), shadowHeight));
}

bool DovoView::eventFilter(QObject* watched, QEvent* event)
{
    // Runs as the slide animates the grid's geometry; the event itself still goes on to the grid.
    if (watched == m_gridView && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        layoutUnderGrid();
    return QWidget::eventFilter(watched, event);
}

void DovoView::resizeEvent(QResizeEvent*)
{
    // The content follows the view's height; the header keeps its own.
    if (m_contentView) {
        ViewExt::setWidth(m_headerView, width());
        ViewExt::setFrame(m_contentView, QRectF(0, kHeaderHeight, width(), qMax(0, height() - kHeaderHeight)));
        layoutUnderGrid();
    }
}

void DovoView::showPreviousMonth()
{
    // A press during a slide is dropped, so quick presses do not page again before the month has
    // settled.
    if (isSliding())
        return;
    if (DovoViewDelegate* delegate = m_delegate.get())
        delegate->showPreviousMonth();
}

void DovoView::showFollowingMonth()
{
    if (isSliding())
        return;
    if (DovoViewDelegate* delegate = m_delegate.get())
        delegate->showFollowingMonth();
}

// The new month comes in from above; slideUp() brings it from below.
void DovoView::slideDown()
{
    m_gridView->slideDown();
}

void DovoView::slideUp()
{
    m_gridView->slideUp();
}

void DovoView::jumpToSelectedMonth()
{
    m_gridView->jumpToSelectedMonth();
}

void DovoView::selectDate(const DovoDate& date)
{
    // A day that the shown tiles lack clears the selection.
    m_gridView->selectDate(date);
}

void DovoView::markTilesForDates(const QList<DovoDate>& dates)
{
    m_gridView->markTilesForDates(dates);
}

bool DovoView::isSliding() const
{
    return m_gridView->isTransitioning();
}

std::optional<DovoDate> DovoView::selectedDate() const
{
    // Set by a tap on a selectable day of the shown month; selectDate() does not change it.
    return m_gridView->selectedDate();
}

void DovoView::setHeaderTitleText(const QString& text)
{
    m_headerTitleLabel->setText(text);
    // Fitted to the new text first, as centring needs the width: a view of 320 and a label of 101
    // give 109.5, floored to 109 so that the label starts on a whole point.
    m_headerTitleLabel->sizeToFit();
    ViewExt::setX(m_headerTitleLabel, std::floor(width() / 2.0 - ViewExt::width(m_headerTitleLabel) / 2.0));
}
