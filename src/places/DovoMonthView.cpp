/*
 * Lays 42 day tiles out once and refills them for whichever month is shown. showDates() puts the
 * leading, main and trailing days into the tiles in reading order and sets the view's height from
 * the weeks used; lookups and marks then go by the tiles' dates. Marks and selection live in the
 * tiles, so they must be set after showDates(), which clears them.
 */
#include "places/DovoMonthView.h"

#include "places/DovoTileView.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/ViewExt.h"

#include <QPainter>

#include <cmath>

DovoMonthView::DovoMonthView(const QRectF& frame, QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    ViewExt::setFrame(this, frame);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            m_tiles.append(new DovoTileView(QRectF(column * DovoTileView::kWidth, row * DovoTileView::kHeight,
                                                DovoTileView::kWidth, DovoTileView::kHeight),
                this));
        }
    }
}

void DovoMonthView::setMaxInterval(double maxInterval)
{
    for (DovoTileView* tile : std::as_const(m_tiles))
        tile->setMaxInterval(maxInterval);
}

void DovoMonthView::showDates(const QList<DovoDate>& mainDates, const QList<DovoDate>& leadingAdjacentDates,
    const QList<DovoDate>& trailingAdjacentDates)
{
    // Shared by the three fills, so the days run on from one list to the next; days beyond the
    // 42nd tile are dropped.
    int next = 0;
    const auto fill = [&](const QList<DovoDate>& dates, bool adjacent) {
        for (const DovoDate& date : dates) {
            if (next >= m_tiles.size())
                return;
            DovoTileView* tile = m_tiles.at(next++);
            // Reset first: the tile may still be enlarged, marked or selected from its earlier
            // day.
            tile->resetState();
            tile->setDate(date);
            // A neighbouring month's day stays adjacent even when it is today.
            tile->setType(adjacent ? DovoTileView::TypeAdjacent
                                   : (date.isToday() ? DovoTileView::TypeToday : DovoTileView::TypeRegular));
        }
    };
    fill(leadingAdjacentDates, true);
    fill(mainDates, false);
    fill(trailingAdjacentDates, true);
    // Tiles past the month's weeks show nothing.
    for (int i = next; i < m_tiles.size(); ++i)
        m_tiles.at(i)->resetState();
    // 3 leading, 31 main and 1 trailing day make 35, so 5 weeks and 5 * 44 + 1 = 221 points; the
    // sixth row then falls outside the view and is cut off.
    const auto shown = leadingAdjacentDates.size() + mainDates.size() + trailingAdjacentDates.size();
    m_numWeeks = static_cast<unsigned>(std::ceil(static_cast<double>(shown) / 7.0));
    ViewExt::setHeight(this, m_numWeeks * DovoTileView::kHeight + 1);
    update();
}

DovoTileView* DovoMonthView::tileForDate(const DovoDate& date) const
{
    for (DovoTileView* tile : m_tiles) {
        if (tile->date() && tile->date()->isEqual(date))
            return tile;
    }
    return nullptr;
}

DovoTileView* DovoMonthView::firstTileOfMonth() const
{
    for (DovoTileView* tile : m_tiles) {
        if (tile->date() && !tile->belongsToAdjacentMonth())
            return tile;
    }
    return nullptr;
}

void DovoMonthView::markTilesForDates(const QList<DovoDate>& dates)
{
    for (DovoTileView* tile : std::as_const(m_tiles)) {
        if (tile->date() && dates.contains(*tile->date()))
            tile->setMarked(true);
    }
}

void DovoMonthView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap tile = ImageLibrary::imageNamed(QStringLiteral("Dovo.bundle/dovo_tile.png"));
    if (!tile.isNull())
        painter.drawTiledPixmap(rect(), tile);
}
