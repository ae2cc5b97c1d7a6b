#pragma once

// The platform's system sounds (AudioToolbox's AudioServicesPlaySystemSound). This machine
// has no vibrator and the app plays no system sound aloud, so a sound only counts: tests
// ask how often each one was played.
class SystemSound
{
public:
    // kSystemSoundID_Vibrate: the phone vibrates.
    static constexpr int kVibrate = 4095;

    static void playSystemSound(int soundId);
    static int playedCount(int soundId);
    static void resetCounts();
};
