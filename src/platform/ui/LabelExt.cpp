#include "platform/ui/LabelExt.h"

#include "platform/ui/UILabel.h"

#include <cmath>

namespace
{
const double kUnbounded = 10000;

void resizeTo(UILabel* label, const QSizeF& size)
{
    label->resize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}
} // namespace

void LabelExt::wrapWithOrientation(UILabel* label, int orientation)
{
    if (!label || label->text().isEmpty())
        return;
    if (orientation == 1) {
        // The width stays the box's: cut down to the measured width of one text, it leaves
        // drawing no room beyond what measuring gave (the last letter of a text that cannot
        // break, an e-mail, is what goes) and measures the next text in that width.
        const QSizeF needed = label->sizeThatFits(QSizeF(label->width(), kUnbounded));
        label->resize(label->width(), static_cast<int>(std::ceil(needed.height())));
        return;
    }
    resizeTo(label, label->sizeThatFits(QSizeF(kUnbounded, label->height())));
}

void LabelExt::wrapWithBounds(UILabel* label, const QSizeF& size)
{
    if (!label || label->text().isEmpty())
        return;
    resizeTo(label, label->sizeThatFits(size));
}

QSizeF LabelExt::sizeWithFont(const QString& text, const QFont& font, const QSizeF& bounds, UILineBreakMode mode)
{
    UILabel measure;
    measure.setText(text);
    measure.setFont(font);
    measure.setNumberOfLines(0);
    measure.setLineBreakMode(mode);
    return measure.sizeThatFits(bounds);
}
