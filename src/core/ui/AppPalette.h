#pragma once

#include <QColor>

// The colours the screens share, named by their use, so that a screen says what it means and
// a shade changes in one place. A colour one view alone uses stays with that view; the border
// grey of `stroke` lives with the view helpers of the platform layer.
class AppPalette
{
public:
    // Text of form rows, captions and cards.
    static QColor darkText() { return QColor(51, 51, 51); }
    // Background of grouped pages and picker lists.
    static QColor pageGrey() { return QColor(241, 241, 241); }
    // 1-pt lines between rows and around boxes.
    static QColor lineGrey() { return QColor(220, 220, 220); }
    // Separator lines under list headers.
    static QColor separatorGrey() { return QColor(235, 235, 235); }
    // Borders of framed boxes (the grey `stroke` draws).
    static QColor borderGrey() { return QColor(200, 200, 200); }
    // The veil over a screen that a card or the welcome mark sits on.
    static QColor veilWhite() { return QColor(255, 255, 255, 230); }
};
