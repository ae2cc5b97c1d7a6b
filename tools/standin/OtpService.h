#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// Transit plans on the sample metro and bus lines as an OpenTripPlanner server answers
// "/otp/routers/default/plan": a walk to a stop, one ride or two with a change where two lines
// cross, and a walk to the end; places without a line within reach get "PATH_NOT_FOUND".
class OtpService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply plan(const StandinRequest& request) const;
};
