/*
 * Lays out a driver row once, with fixed frames inside the content view: the check button on the
 * left and two text lines beside it. The row's user fills the labels and handles taps through the
 * accessors, as nothing is connected here.
 */
#include "account/UserCarMessageCell.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

UserCarMessageCell::UserCarMessageCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(style, reuseIdentifier, parent)
{
    m_onSeled = new UIButton(contentView());
    ViewExt::setFrame(m_onSeled, QRectF(15, 10, 30, 30));
    // The empty box is the background and the tick an image for the selected state, so setSelected
    // alone switches the look.
    m_onSeled->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_unselected.png")), UIControlStateNormal);
    m_onSeled->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_selected.png")), UIControlStateSelected);
    m_name = new UILabel(contentView());
    ViewExt::setFrame(m_name, QRectF(50, 2, 200, 20));
    m_name->setTextColor(Qt::black);
    m_message = new UILabel(contentView());
    ViewExt::setFrame(m_message, QRectF(50, 25, 200, 20));
    m_message->setTextColor(Qt::gray);
    m_message->setFont(UIFont::systemFontOfSize(16));
}
