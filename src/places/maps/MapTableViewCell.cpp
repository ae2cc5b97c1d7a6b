/*
 * Creates the label and the icon inside the content view; MapTableView gives them their content
 * and final frames for each row.
 */
#include "places/maps/MapTableViewCell.h"

#include "places/maps/DetailTextView.h"
#include "platform/ui/UIImageView.h"

MapTableViewCell::MapTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(StyleDefault, reuseIdentifier, parent)
    , m_addrLbl(new DetailTextView(contentView()))
    , m_image(new UIImageView(contentView()))
{
    m_addrLbl->setGeometry(40, 0, 280, 44);
    m_addrLbl->setBackgroundColor(QColor());
}
