#pragma once

#include <QString>

// The interface file "OrderFormController" that the three order forms share: the car header,
// the scroll view of the sections and the bottom bar with the price, the pictures button
// (tag 1) and the book button (tag 2).
class OrderFormInterface
{
public:
    static const QString kName;
    static constexpr int kHeaderHeight = 100;
    static constexpr int kBottomHeight = 50;

    // Once per process.
    static void registerNib();
};
