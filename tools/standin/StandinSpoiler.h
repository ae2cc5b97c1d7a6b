#pragma once

#include "StandinConfig.h"
#include "StandinReply.h"

#include <QString>

// The orders service's replies with the values the spoiling switches name in place of the real
// ones: every amount of the order list and details, the details' status; and the daily
// chauffeur list's number of days. What a service with a broken field answers, for the screens
// to meet on demand.
class StandinSpoiler
{
public:
    static void spoil(const StandinConfig& config, const QString& path, StandinReply& reply);

private:
    static void spoilDays(const StandinConfig& config, StandinReply& reply);
};
