/*
 * Lets a label shrink its font to fit, down to a minimum.
 */
#include "core/ui/AmountLabel.h"

#include "platform/ui/UILabel.h"

UILabel* AmountLabel::showWhole(UILabel* label)
{
    if (!label)
        return nullptr;
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(kSmallestFontSize);
    return label;
}
