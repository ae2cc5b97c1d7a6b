#pragma once

#include "platform/ui/UILineBreakMode.h"

#include <QFont>
#include <QSizeF>
#include <QString>

class UILabel;

// Label sizing to its text.
class LabelExt
{
public:
    // Orientation 1: keeps the width and grows down (up to 10000 points); any other value keeps
    // the height and grows sideways. A label without text keeps its frame; the origin stays.
    static void wrapWithOrientation(UILabel* label, int orientation);
    // The size the text needs within the given size; a label without text keeps its frame.
    static void wrapWithBounds(UILabel* label, const QSizeF& size);
    // The size a text needs in the font within the bounds, on as many lines as fit, broken in
    // the given mode, as a label would draw it; an empty text needs nothing.
    static QSizeF sizeWithFont(const QString& text, const QFont& font, const QSizeF& bounds, UILineBreakMode mode);
};
