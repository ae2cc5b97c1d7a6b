/*
 * Lays out and paints one table row whose built-in labels and image view are created on demand
 * inside a content view. Setters that change the room taken run layoutSubviews(), those that
 * change only looks ask for a repaint, and the selection state goes through showHighlight(), which
 * passes it on to labels and images. Layout takes the accessory's width off the right, then the
 * indent and image off the left, and gives what remains to the two labels. Background, separator
 * and accessory marks are drawn in paintEvent() and have no child widgets.
 */
#include "platform/ui/UITableViewCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr double kUITableViewCellMargin = 10;
constexpr double kGroupRadius = 8;
} // namespace

UITableViewCell::UITableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
    , m_contentView(new QWidget(this))
{
    m_contentView->setObjectName(QStringLiteral("contentView"));
    // The height equals the table's default row height, so labels made before the cell is placed
    // already get a usable frame.
    resize(320, 44);
}

// The label is created on first call and the same one is returned afterwards. The pointer is set
// before layoutSubviews() runs, so an override that calls textLabel() gets the label back instead
// of recursing.
UILabel* UITableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new UILabel(m_contentView);
        m_textLabel->setFont(UIFont::boldSystemFontOfSize(m_style == StyleSubtitle ? 16 : 17));
        m_textLabel->setHighlightedTextColor(Qt::white);
        // Qt keeps a child hidden when it is added to a parent already on screen, so it has to be
        // shown explicitly.
        m_textLabel->show();
        layoutSubviews();
    }
    return m_textLabel;
}

UILabel* UITableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = new UILabel(m_contentView);
        m_detailTextLabel->setFont(UIFont::systemFontOfSize(m_style == StyleSubtitle ? 13 : 16));
        m_detailTextLabel->setTextColor(m_style == StyleValue1 ? QColor(56, 84, 135) : QColor(128, 128, 128));
        m_detailTextLabel->setHighlightedTextColor(Qt::white);
        if (m_style == StyleValue1)
            m_detailTextLabel->setTextAlignment(UITextAlignmentRight);
        m_detailTextLabel->show();
        layoutSubviews();
    }
    return m_detailTextLabel;
}

UIImageView* UITableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new UIImageView(m_contentView);
        m_imageView->setContentMode(UIViewContentModeCenter);
        m_imageView->show();
        layoutSubviews();
    }
    return m_imageView;
}

void UITableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessoryType = type;
    layoutSubviews();
    update();
}

void UITableViewCell::setAccessoryView(QWidget* view)
{
    // Passing the current view again keeps it, while null or another view discards the old one.
    // Deletion waits for the event loop, so the old view may itself be the sender of the event
    // that replaces it.
    if (m_accessoryView && m_accessoryView != view)
        m_accessoryView->deleteLater();
    m_accessoryView = view;
    if (view) {
        // setParent() hides a widget, so show() must come after it.
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

void UITableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    showHighlight();
}

void UITableViewCell::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void UITableViewCell::setIndentationLevel(int level)
{
    m_indentationLevel = level;
    layoutSubviews();
}

void UITableViewCell::setIndentationWidth(double width)
{
    m_indentationWidth = width;
    layoutSubviews();
}

// Selected and highlighted are separate flags, and either one lights the row; clearing one leaves
// it lit while the other is set.
void UITableViewCell::setSelected(bool selected, bool)
{
    m_selected = selected;
    showHighlight();
}

void UITableViewCell::setHighlighted(bool highlighted, bool)
{
    m_highlighted = highlighted;
    showHighlight();
}

// Labels and images inside a lit row switch to their highlighted look, as on the phone.
void UITableViewCell::showHighlight()
{
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyleNone;
    // The search is recursive, so labels a subclass nests deeper in the content view change too.
    // An accessory view is a child of the cell itself and is left alone.
    for (UILabel* label : m_contentView->findChildren<UILabel*>())
        label->setHighlighted(lit);
    for (UIImageView* image : m_contentView->findChildren<UIImageView*>())
        image->setHighlighted(lit);
    update();
}

void UITableViewCell::prepareForReuse()
{
    // Only these two flags are reset. Text, image, accessory and indentation stay from the
    // previous row, so the data source has to set each of them again.
    setSelected(false);
    setHighlighted(false);
}

double UITableViewCell::accessoryWidth() const
{
    // A view 50 wide reserves 60 with its right margin; a drawn mark reserves a fixed 30.
    if (m_accessoryView)
        return m_accessoryView->width() + kUITableViewCellMargin;
    return m_accessoryType == AccessoryNone ? 0 : 30;
}

void UITableViewCell::layoutSubviews()
{
    // A cell 320 wide with a disclosure mark leaves 290 for content. The clamp keeps the width
    // from going negative when the accessory is wider than the cell.
    const double contentWidth = qMax(0.0, width() - accessoryWidth());
    m_contentView->setGeometry(0, 0, static_cast<int>(contentWidth), height());
    if (m_accessoryView) {
        m_accessoryView->move(static_cast<int>(width() - kUITableViewCellMargin - m_accessoryView->width()),
            (height() - m_accessoryView->height()) / 2);
    }
    const double indent = m_indentationLevel * m_indentationWidth;
    double x = kUITableViewCellMargin + indent;
    // An image view without an image takes no room. With no indent, an image 30 wide moves the
    // text from x = 10 to x = 50.
    if (m_imageView && !m_imageView->image().isNull()) {
        const QSizeF image = m_imageView->image().deviceIndependentSize();
        m_imageView->setGeometry(static_cast<int>(kUITableViewCellMargin + indent),
            static_cast<int>((height() - image.height()) / 2), static_cast<int>(image.width()),
            static_cast<int>(image.height()));
        x = kUITableViewCellMargin * 2 + indent + image.width();
    }
    const double right = contentWidth - kUITableViewCellMargin;
    const double available = qMax(0.0, right - x);
    // Emptiness is judged when layout runs, so text filled in later needs another pass to move the
    // labels.
    const bool hasDetail = m_detailTextLabel && !m_detailTextLabel->text().isEmpty();
    // A subtitle cell without a title gives the subtitle the whole height.
    const bool hasText = m_textLabel && !m_textLabel->text().isEmpty();
    // With 270 available from x = 10, a Value1 title spans about 10 to 172 and its right-aligned
    // detail 118 to 280, so they share the middle fifth. In a subtitle cell 44 high the title
    // covers 2 to 24 and the detail 22 to 42.
    if (m_textLabel) {
        if (m_style == StyleSubtitle && hasDetail)
            m_textLabel->setGeometry(static_cast<int>(x), 2, static_cast<int>(available), height() / 2);
        else if (m_style == StyleValue1 && hasDetail)
            m_textLabel->setGeometry(static_cast<int>(x), 0, static_cast<int>(available * 0.6), height());
        else
            m_textLabel->setGeometry(static_cast<int>(x), 0, static_cast<int>(available), height());
    }
    if (m_detailTextLabel) {
        if (m_style == StyleSubtitle && hasText)
            m_detailTextLabel->setGeometry(
                static_cast<int>(x), height() / 2, static_cast<int>(available), height() / 2 - 2);
        else if (m_style == StyleSubtitle)
            m_detailTextLabel->setGeometry(static_cast<int>(x), 0, static_cast<int>(available), height());
        else if (m_style == StyleValue1)
            m_detailTextLabel->setGeometry(
                static_cast<int>(x + available * 0.4), 0, static_cast<int>(available * 0.6), height());
        else
            m_detailTextLabel->setGeometry(static_cast<int>(x), 0, static_cast<int>(available), height());
    }
}

void UITableViewCell::setGroupPosition(GroupPosition position)
{
    m_groupPosition = position;
    update();
}

void UITableViewCell::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    update();
}

void UITableViewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void UITableViewCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it is not cut off at
    // the widget's edge.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    if (m_groupPosition == NotGrouped) {
        shape.addRect(QRectF(rect()));
    } else {
        const bool roundTop = m_groupPosition == GroupSingle || m_groupPosition == GroupTop;
        const bool roundBottom = m_groupPosition == GroupSingle || m_groupPosition == GroupBottom;
        QPainterPath rounded;
        rounded.addRoundedRect(bounds, kGroupRadius, kGroupRadius);
        QPainterPath square;
        square.addRect(bounds);
        // Square the corners that join a neighbouring row.
        QPainterPath corners;
        if (!roundTop)
            corners.addRect(QRectF(bounds.left(), bounds.top(), bounds.width(), kGroupRadius));
        if (!roundBottom)
            corners.addRect(QRectF(bounds.left(), bounds.bottom() - kGroupRadius, bounds.width(), kGroupRadius));
        // For GroupTop the added strip fills the two bottom corners, for GroupMiddle all four, and
        // for GroupSingle nothing is added. Intersecting with the square keeps the strips inside a
        // cell lower than the radius.
        shape = rounded.united(corners.intersected(square));
    }
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyleNone;
    if (lit) {
        QLinearGradient gradient(0, 0, 0, height());
        if (m_selectionStyle == SelectionStyleBlue) {
            gradient.setColorAt(0, QColor(5, 140, 245));
            gradient.setColorAt(1, QColor(1, 93, 230));
        } else {
            gradient.setColorAt(0, QColor(200, 200, 200));
            gradient.setColorAt(1, QColor(170, 170, 170));
        }
        painter.fillPath(shape, gradient);
    } else {
        painter.fillPath(shape, m_backgroundColor);
    }
    painter.setPen(QPen(m_separatorColor, 1));
    // Ungrouped rows get one line along the bottom; grouped rows stroke the whole shape, which
    // makes the group's border as well.
    if (m_groupPosition == NotGrouped) {
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    } else {
        painter.drawPath(shape);
    }

    const QColor mark = lit ? QColor(Qt::white) : QColor(150, 150, 150);
    const double midY = height() / 2.0;
    // In a cell 320 wide this is 300, so both marks fall within the 30 points that
    // accessoryWidth() keeps free.
    const double markX = width() - 20;
    if (!m_accessoryView && m_accessoryType == AccessoryDisclosureIndicator) {
        painter.setPen(QPen(mark, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(
            QPolygonF{QPointF(markX - 4, midY - 5), QPointF(markX + 1, midY), QPointF(markX - 4, midY + 5)});
    } else if (!m_accessoryView && m_accessoryType == AccessoryCheckmark) {
        painter.setPen(QPen(lit ? QColor(Qt::white) : QColor(56, 84, 135), 2.5));
        painter.drawPolyline(
            QPolygonF{QPointF(markX - 8, midY), QPointF(markX - 3, midY + 5), QPointF(markX + 5, midY - 6)});
    }
}
