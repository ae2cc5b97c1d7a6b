#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// The promotion banner of the result lists: the business lines with a sample reply
// (self-drive and airport pick-up) have one, the others are refused with the text the app
// shows nowhere.
class ActivityService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply activity(const StandinRequest& request) const;
};
