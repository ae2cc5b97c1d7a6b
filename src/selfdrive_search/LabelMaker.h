#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QWidget;
class UILabel;

// The plain labels the quote screens' interface files are made of.
class LabelMaker
{
public:
    // A label on a clear background, in the frame, font and colour given.
    static UILabel* make(QWidget* parent, const QRect& frame, const QFont& font, const QColor& color);
};
