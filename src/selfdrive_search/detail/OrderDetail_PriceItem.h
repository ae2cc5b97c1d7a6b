#pragma once

#include "core/foundation/SignedAmount.h"
#include "selfdrive_search/detail/StackedView.h"

#include <QString>

class UIImageView;
class UILabel;

// The price breakdown: lines of a title, a dashed filler and a value right-aligned on 280 pt,
// primary lines in black and indented sub-lines in grey. Order and chauffeur pages reuse it.
class OrderDetail_PriceItem : public StackedView
{
    Q_OBJECT
public:
    static constexpr int kWidth = 280;
    static const QString kFillerImage; // "Order-Dashed.png"

    explicit OrderDetail_PriceItem(QWidget* parent = nullptr);

    // "免费" for 0, else the amount after "￥", fraction kept, and what is taken off after
    // "-￥"; "价格待确认" when it cannot be read.
    static QString priceText(const SignedAmount& price);

    void addPrimaryTitle(const QString& title, const SignedAmount& price);
    void addSubTitle(const QString& title, const SignedAmount& price);
    // Type 0 a primary line, 1 a sub-line.
    void addWithTitle(const QString& title, const SignedAmount& price, int type);
    // A black title and a grey text as one line.
    void addTitle(const QString& title, const QString& string);

protected:
    qreal fixedWidth() const override { return kWidth; }

private:
    static UILabel* makeLabel(const QString& text, int type);
    void addLine(const QString& title, const QString& value, int type);
    void layoutLine(UILabel* title, UILabel* value);
};
