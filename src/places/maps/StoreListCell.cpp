/*
 * Lays out a list row of three labels, name, address and phone, by fixed frames in the cell's
 * content view, with no layout step after construction.
 */
#include "places/maps/StoreListCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace
{
UILabel* line(QWidget* parent, const QRect& frame, double size, const QColor& color)
{
    auto* label = new UILabel(parent);
    label->setGeometry(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(color);
    label->setBackgroundColor(QColor());
    return label;
}
} // namespace

// The labels' frames overlap by some points: they span 0 to 30, 22 to 52 and 38 to 68.
StoreListCell::StoreListCell(const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(StyleDefault, reuseIdentifier, parent)
    , m_name(line(contentView(), QRect(10, 0, 280, 30), 15, Qt::black))
    , m_address(line(contentView(), QRect(10, 22, 280, 30), 13, QColor(128, 128, 128)))
    , m_phone(line(contentView(), QRect(10, 38, 280, 30), 13, Qt::blue))
{
}
