#pragma once

#include "selfdrive_booking/models/ChannelList.h"
#include "selfdrive_booking/models/Top1Discount.h"

// Top1's discounts; the app never asks for them. Each reply appends its discounts.
class Top1DiscountList : public ChannelList<Top1Discount>
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Top1DiscountList(QObject* parent = nullptr);

    const QList<std::shared_ptr<Top1Discount>>& discountList() const { return records(); }
    std::shared_ptr<Top1Discount> obtainDiscountAtIndex(int index) const { return recordAtIndex(index); }
};
