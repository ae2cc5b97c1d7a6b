/*
 * Keeps one day with its flags and paints it accordingly. The setters of day and flags repaint
 * when something changes, and a tile that becomes selected or today's also grows by a point,
 * shrinking again when neither holds. resetState() prepares the tile for reuse: it restores the
 * frame and clears day and flags together. Painting picks images and colours by state, then draws
 * background, number, marker and highlight in that order.
 */
#include "places/DovoTileView.h"

#include "places/models/DovoLogic.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NinePatch.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <QPainter>

namespace
{
QPixmap image(const char* name)
{
    return ImageLibrary::imageNamed(QStringLiteral("Dovo.bundle/") + QString::fromLatin1(name));
}
} // namespace

DovoTileView::DovoTileView(const QRectF& frame, QWidget* parent)
    : QWidget(parent)
    , m_origin(frame.topLeft())
    , m_maxInterval(DovoLogic::kDefaultMaxInterval)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Touches pass through to the grid, which finds the tile by position.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewExt::setFrame(this, frame);
    resetState();
}

void DovoTileView::resetState()
{
    // The tile grew while selected or today; it goes back to its own place and size.
    ViewExt::setFrame(this, QRectF(m_origin, QSizeF(kWidth, kHeight)));
    m_date.reset();
    // Cleared directly, as the frame is already back; setSelected(false) could shrink it a second
    // time.
    m_flags = {0, 0, 0, 0};
    update();
}

void DovoTileView::setDate(const std::optional<DovoDate>& date)
{
    if (m_date == date)
        return;
    m_date = date;
    update();
}

void DovoTileView::setSelected(bool selected)
{
    if (static_cast<bool>(m_flags.selected) == selected)
        return;
    // Compared before and after, since both selected and today enlarge: selecting today's tile
    // must not grow it twice.
    const bool wasEnlarged = drawsEnlarged();
    m_flags.selected = selected ? 1 : 0;
    if (drawsEnlarged() != wasEnlarged)
        grow(drawsEnlarged());
    update();
}

void DovoTileView::setHighlighted(bool highlighted)
{
    if (static_cast<bool>(m_flags.highlighted) == highlighted)
        return;
    m_flags.highlighted = highlighted ? 1 : 0;
    update();
}

void DovoTileView::setMarked(bool marked)
{
    if (static_cast<bool>(m_flags.marked) == marked)
        return;
    m_flags.marked = marked ? 1 : 0;
    update();
}

void DovoTileView::setType(Type type)
{
    if (m_flags.type == static_cast<unsigned>(type))
        return;
    const bool wasEnlarged = drawsEnlarged();
    m_flags.type = static_cast<unsigned>(type) & 3u;
    if (drawsEnlarged() != wasEnlarged)
        grow(drawsEnlarged());
    update();
}

void DovoTileView::grow(bool bigger)
{
    const qreal step = bigger ? 1 : -1;
    // A tile at (92, 44) of 46 x 44 becomes (91, 44) of 48 x 45, and the reverse step restores
    // exactly that.
    QRectF frame = ViewExt::frame(this);
    frame.adjust(-step, 0, step, step);
    ViewExt::setFrame(this, frame);
}

bool DovoTileView::isValidDate() const
{
    return m_date && DovoLogic::isSelectable(*m_date, m_maxInterval);
}

void DovoTileView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Drawn in the tile's own 46 x 44 points, whatever it has grown by.
    const qreal inset = drawsEnlarged() ? 1 : 0;
    // The grown frame starts one point further left, so drawing shifts right by one to keep the
    // number in place.
    painter.translate(inset, 0);
    const QRectF tile(0, 0, kWidth, kHeight);

    const bool today = isToday();
    const bool selected = isSelected();
    QPixmap background;
    UIEdgeInsets caps;
    QPixmap marker;
    QBrush number;
    QColor shadow;
    // Today comes first, because it has its own selected image. Selected comes before the adjacent
    // check, so a selected neighbouring day is not dimmed.
    if (today) {
        background = image(selected ? "dovo_tile_today_selected.png" : "dovo_tile_today.png");
        caps = UIEdgeInsets::stretchableCaps(background.deviceIndependentSize(), 6, 0);
        number = Qt::white;
        shadow = Qt::black;
        marker = image("dovo_marker_today.png");
    } else if (selected) {
        background = image("dovo_tile_selected.png");
        caps = UIEdgeInsets::stretchableCaps(background.deviceIndependentSize(), 1, 0);
        number = Qt::white;
        shadow = Qt::black;
        marker = image("dovo_marker_selected.png");
    } else if (!belongsToAdjacentMonth() && isValidDate()) {
        number = QBrush(image("dovo_tile_text_fill.png"));
        shadow = Qt::white;
        marker = image("dovo_marker.png");
    } else {
        // No shadow colour here: it stays invalid and the shadow pass below is skipped.
        number = QBrush(image("dovo_tile_dim_text_fill.png"));
        marker = image("dovo_marker_dim.png");
    }
    if (!background.isNull())
        NinePatch::draw(painter, QRectF(0, 0, kWidth + 1, kHeight + 1), background, caps);

    if (m_date) {
        painter.setFont(UIFont::boldSystemFontOfSize(24));
        const QString text = QString::number(m_date->day());
        if (shadow.isValid()) {
            painter.setPen(shadow);
            painter.drawText(tile.translated(0, 1), Qt::AlignCenter, text);
        }
        painter.setPen(QPen(number, 1));
        painter.drawText(tile, Qt::AlignCenter, text);
    }
    // Centred across the tile: 21 + 4 / 2 = 23, half of 46.
    if (isMarked() && !marker.isNull())
        painter.drawPixmap(QRectF(21, 5, 4, 5), marker, QRectF(QPointF(0, 0), marker.size()));
    if (isHighlighted())
        painter.fillRect(tile, QColor::fromRgbF(0.25, 0.25, 0.25, 0.3));
}
