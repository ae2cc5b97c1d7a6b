#pragma once

#include "StandinReply.h"

class StandinConfig;
class StandinServer;
struct StandinRequest;

// The public holidays: every day of the breaks of this year and the next, "this year" being
// the stand-in's own today, worked out by the same code as the app's fallback copy.
class HolidayService
{
public:
    explicit HolidayService(const StandinConfig& config);

    void registerRoutes(StandinServer& server);

    StandinReply holidays(const StandinRequest& request) const;

private:
    const StandinConfig& m_config;
};
