#pragma once

#include "StandinReply.h"

class QuoteMarket;
class StandinServer;
struct StandinRequest;

// The rules page of an activity, for the activities of the home banners (ids 1 to 4 in
// the banners' order, sample replies) and for the firms' discounts of the quote market
// (by discount id).
// The reply is pretty-printed by hand with raw line breaks inside the rules text, as the
// real service sends it and the app's lenient reading expects.
class PromotionRuleService
{
public:
    void registerRoutes(StandinServer& server);
    void setMarket(const QuoteMarket* market) { m_market = market; }

private:
    StandinReply rules(const StandinRequest& request) const;

    const QuoteMarket* m_market = nullptr;
};
