/*
 * Checks that played system sounds are tallied by id and that a reset clears the tally.
 */
#include "platform/system/SystemSound.h"

#include <gtest/gtest.h>

TEST(SystemSoundTest, SoundsAreCountedByIdUntilReset)
{
    SystemSound::resetCounts();
    SystemSound::playSystemSound(SystemSound::kVibrate);
    SystemSound::playSystemSound(SystemSound::kVibrate);
    SystemSound::playSystemSound(1007);
    // The two kVibrate plays are counted under 4095, which pins the constant's value.
    EXPECT_EQ(SystemSound::playedCount(4095), 2);
    EXPECT_EQ(SystemSound::playedCount(1007), 1);
    SystemSound::resetCounts();
    EXPECT_EQ(SystemSound::playedCount(SystemSound::kVibrate), 0);
}
