#pragma once

class UILabel;

// Every label that shows an amount shows all of it: a figure wider than its label at the
// label's own size (millions with fen, or "价格待确认") is drawn in a smaller size of the same
// font, never cut, since a cut figure reads as another price.
class AmountLabel
{
public:
    // Small enough for ￥9999999.99 in the narrowest amount column of the quote cells.
    static constexpr double kSmallestFontSize = 8;

    // The label, shown whole from now on whatever amount it is given; null stays null.
    static UILabel* showWhole(UILabel* label);
};
