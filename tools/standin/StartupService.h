#pragma once

#include "StandinReply.h"

class FeedbackService;
class StandinConfig;
class StandinServer;
struct StandinRequest;

// The reports the app sends at every start: crash log, version check, installation,
// usage and update choice, for the current app types (statistics service) and the
// older ones (interface service). The version offered follows the update switch.
class StartupService
{
public:
    explicit StartupService(const StandinConfig& config);

    void registerRoutes(StandinServer& server);
    // Where the feedback that statistics messages carry goes; none refuses it.
    void setFeedbackService(const FeedbackService* feedback) { m_feedback = feedback; }

    // The build number the app carries (Info.plist "MVTBundleVersionNo").
    static int bundleVersionNo();

private:
    StandinReply crashLog(const StandinRequest& request) const;
    StandinReply version(const StandinRequest& request) const;
    StandinReply notice(const StandinRequest& request) const;
    StandinReply statistics(const StandinRequest& request) const;
    StandinReply installation(const StandinRequest& request) const;
    StandinReply usage(const StandinRequest& request) const;
    StandinReply updateChoice(const StandinRequest& request) const;

    const StandinConfig& m_config;
    const FeedbackService* m_feedback = nullptr;
};
