/*
 * Builds a label under the given parent, with its frame, font and colours set before handing it
 * back.
 */
#include "selfdrive_search/LabelMaker.h"

#include "platform/ui/UILabel.h"

UILabel* LabelMaker::make(QWidget* parent, const QRect& frame, const QFont& font, const QColor& color)
{
    auto* label = new UILabel(parent);
    label->setGeometry(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(QColor());
    return label;
}
