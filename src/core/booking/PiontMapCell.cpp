/*
 * Lays out a store row once, in the constructor, with fixed frames inside the content view. Only
 * the button title and the two grey captions get their text here; the owner fills the other labels
 * through the accessors. No frame follows its text.
 */
#include "core/booking/PiontMapCell.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

PiontMapCell::PiontMapCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(style, reuseIdentifier, parent)
{
    m_nameLbl = addLabel(QRect(10, 2, 280, 30), 15, Qt::black);
    // Made after the name label, whose frame reaches across the button's area: later siblings lie
    // on top in Qt, so the button is drawn over that label and receives the taps there.
    auto* select = new UIButton(contentView());
    select->setGeometry(218, 8, 70, 23);
    select->setTitle(QStringLiteral("选  择"), UIControlStateNormal);
    select->setFont(UIFont::systemFontOfSize(14));
    select->setTitleColor(Qt::black, UIControlStateNormal);
    select->setTitleColor(Qt::white, UIControlStateHighlighted);
    select->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Filter_RightBtn.png")), UIControlStateNormal);
    m_seleBtn = select;
    m_addrLbl = addLabel(QRect(10, 28, 280, 30), 13, Qt::black);
    m_phone = addLabel(QRect(10, 58, 40, 15), 13, QColor(128, 128, 128));
    m_phone->setText(QStringLiteral("电话:"));
    m_phoneLbl = addLabel(QRect(45, 58, 100, 15), 13, Qt::black);
    m_time = addLabel(QRect(150, 58, 40, 15), 13, QColor(128, 128, 128));
    m_time->setText(QStringLiteral("时间:"));
    m_timeLbl = addLabel(QRect(185, 58, 100, 15), 13, Qt::black);
}

// The content view becomes the parent and owner of the label.
UILabel* PiontMapCell::addLabel(const QRect& frame, double fontSize, const QColor& color)
{
    auto* label = new UILabel(contentView());
    label->setGeometry(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}
