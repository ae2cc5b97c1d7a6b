/*
 * A table row that paints its own highlight and keeps an optional accessory view near its right
 * edge. The setters for the accessory and the side inset lay the row out again at once, while the
 * highlight colour just asks for a repaint.
 */
#include "app/MoreCell.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

#include <QPainter>

#include <cmath>

MoreCell::MoreCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(style, reuseIdentifier, parent)
{
    textLabel()->setBackgroundColor(QColor());
    setAttribute(Qt::WA_TranslucentBackground);
    // The cell lights itself with its own colour.
    setSelectionStyle(SelectionStyleNone);
}

void MoreCell::setMyAccessoryView(QWidget* view)
{
    // Without this return, setting the same view again would delete it and then use it. Null
    // removes the present accessory.
    if (view == m_myAccessoryView)
        return;
    delete m_myAccessoryView.data();
    m_myAccessoryView = view;
    if (view)
        view->setParent(contentView());
    layoutSubviews();
}

void MoreCell::setSideInset(double inset)
{
    m_sideInset = inset;
    layoutSubviews();
}

void MoreCell::setSelectedBackgroundColor(const QColor& color)
{
    m_selectedBackgroundColor = color;
    update();
}

void MoreCell::prepareForTableView(UITableView* tableView, const IndexPath& indexPath)
{
    (void)indexPath;
    setBackgroundColor(tableView->backgroundColor());
    setSeparatorColor(tableView->separatorColor());
}

void MoreCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    if (!m_myAccessoryView)
        return;
    const double contentWidth = ViewExt::width(contentView());
    const double imageWidth = ViewExt::width(m_myAccessoryView);
    // With a content width of 300, a side inset of 60 and a view 20 wide, x is 300 - 5 - 60 - 20 =
    // 215. Rounding y down keeps the view on a whole coordinate.
    const double x = contentWidth - 5 - m_sideInset - imageWidth;
    const double y = std::floor((ViewExt::height(contentView()) - ViewExt::height(m_myAccessoryView)) / 2);
    ViewExt::setOrigin(m_myAccessoryView, QPointF(x, y));
    m_myAccessoryView->show();
}

void MoreCell::paintEvent(QPaintEvent* event)
{
    UITableViewCell::paintEvent(event);
    // Filled after the base class, which would otherwise paint over it; child widgets are painted
    // later still and stay on top.
    if ((isSelected() || isHighlighted()) && m_selectedBackgroundColor.isValid()) {
        QPainter painter(this);
        painter.fillRect(rect(), m_selectedBackgroundColor);
    }
}
