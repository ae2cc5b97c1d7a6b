#pragma once

#include <QString>

#include <optional>

// An amount of an order as its screens show it: the money text, or "价格待确认" when the
// service's figure could not be read, never 0 in its place.
class OrderAmountText
{
public:
    static QString text(const std::optional<double>& amount);
    // The same after "￥"; "价格待确认" alone when unreadable.
    static QString yuan(const std::optional<double>& amount);
};
