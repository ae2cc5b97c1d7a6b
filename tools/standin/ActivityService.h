#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// The promotion banner of the result lists: self-drive and airport pick-up searches have
// one, the other business lines are refused with the text the app shows nowhere.
class ActivityService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply activity(const StandinRequest& request) const;
};
