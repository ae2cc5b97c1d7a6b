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
    const QSizeF bounds = orientation == 1 ? QSizeF(label->width(), kUnbounded) : QSizeF(kUnbounded, label->height());
    resizeTo(label, label->sizeThatFits(bounds));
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
