#pragma once

#include <QFont>

// The system fonts of the phone layer. Sizes are in points, and one point is one pixel of the window,
// so fonts are sized in pixels; the family covers Chinese text.
class UIFont
{
public:
    static QFont systemFontOfSize(double size);
    static QFont boldSystemFontOfSize(double size);
};
