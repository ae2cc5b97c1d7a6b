#pragma once

// One switch for every animation of the phone layer: tests turn animations off so that
// each one finishes at once, while the app keeps the stated durations.
class UIAnimationSettings
{
public:
    static bool animationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    // The duration to use in milliseconds: the given seconds, or 0 when animations are off.
    static int durationMs(double seconds);
};
