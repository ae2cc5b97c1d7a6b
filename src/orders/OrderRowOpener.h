#pragma once

class OrderRow;
class UINavigationController;

// Where a tapped order of a list goes: a self-drive order to its details with the way back to
// the list, any other domestic order to the chauffeur details, an overseas order to its page.
class OrderRowOpener
{
public:
    static void open(UINavigationController* navigation, const OrderRow& row);
};
