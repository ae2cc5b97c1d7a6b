#pragma once

#include "StandinConfig.h"
#include "StandinReply.h"

#include <QString>

// The orders service's replies with the values the spoiling switches name in place of the real
// ones: every amount of the order list and details, the details' status. What a service with a
// broken price field answers, for the order screens to meet on demand.
class StandinSpoiler
{
public:
    static void spoil(const StandinConfig& config, const QString& path, StandinReply& reply);
};
