#pragma once

#include "ChauffeurMarket.h"
#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// What the chauffeur order form asks before it is built: a supplier's discounts on one quote
// ("GetSourceDiscounts.php", by the quote id the list gave) and the form's configuration for a
// supplier ("DaijiaConfig.php": tips, a notice on daily hire, the invoice rate and the choices
// for a car that cannot be supplied on the channels that offer them). An unknown quote or
// supplier is refused with a Chinese text.
class ChauffeurOrderOptionService
{
public:
    explicit ChauffeurOrderOptionService(const ChauffeurMarket& market);

    void registerRoutes(StandinServer& server);

    StandinReply discounts(const StandinRequest& request) const;
    StandinReply configuration(const StandinRequest& request) const;

private:
    const ChauffeurMarket::Supplier* supplier(int id) const;

    const ChauffeurMarket& m_market;
};
