#pragma once

#include <QString>

#include <functional>

class OrderRow;
class UINavigationController;

// Where a tapped order of a list goes: a self-drive order to its details with the way back to
// the list, any other domestic order to the chauffeur details, an overseas order to whatever
// opens overseas orders by number.
class OrderRowOpener
{
public:
    using OverseasOpener = std::function<void(const QString& orderId)>;

    // Nothing opens overseas orders until one is set.
    static void setOverseasOpener(OverseasOpener opener);
    static const OverseasOpener& overseasOpener();

    static void open(UINavigationController* navigation, const OrderRow& row);
};
