/*
 * Builds a table row from one label created under the cell's content view, with a fixed frame, a
 * 14-point system font and black text.
 */
#include "places/maps/googleMapTableViewCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

googleMapTableViewCell::googleMapTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(StyleDefault, reuseIdentifier, parent)
    , m_addrLbl(new UILabel(contentView()))
{
    m_addrLbl->setGeometry(20, 5, 280, 30);
    m_addrLbl->setFont(UIFont::systemFontOfSize(14));
    m_addrLbl->setTextColor(Qt::black);
    m_addrLbl->setBackgroundColor(QColor());
}
