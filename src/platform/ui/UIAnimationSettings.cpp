/*
 * Turns seconds into whole milliseconds under one process-wide switch: 0.3 gives 300, while zero
 * or a negative length gives 0.
 */
#include "platform/ui/UIAnimationSettings.h"

#include <cmath>

namespace
{
bool g_enabled = true;
}

bool UIAnimationSettings::animationsEnabled()
{
    return g_enabled;
}

void UIAnimationSettings::setAnimationsEnabled(bool enabled)
{
    g_enabled = enabled;
}

int UIAnimationSettings::durationMs(double seconds)
{
    return g_enabled && seconds > 0 ? static_cast<int>(std::lround(seconds * 1000)) : 0;
}
