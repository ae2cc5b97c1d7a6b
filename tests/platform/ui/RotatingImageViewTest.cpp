/*
 * Checks that a view keeps its rotation under a key, where a new one replaces the old and removal
 * leaves the key without any. Animations are off for the first part and on again for the last,
 * which needs a real duration.
 */
#include "platform/ui/RotatingImageView.h"

#include "TestSupport.h"

#include "platform/ui/UIAnimationSettings.h"

#include <gtest/gtest.h>

namespace
{

TEST(RotatingImageViewTest, KeyedRotationReplacesAndEnds)
{
    UIAnimationSettings::setAnimationsEnabled(false);
    RotatingImageView view;
    QVariantAnimation* first = view.addRotationAnimationForKey("Rotating", 0, 6283.0, 1200);
    EXPECT_EQ(view.animationForKey("Rotating"), first);
    QVariantAnimation* second = view.addRotationAnimationForKey("Rotating", 0, 3.0, 1);
    EXPECT_EQ(view.animationForKey("Rotating"), second);
    // With animations off the turn is done at once.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return qFuzzyCompare(view.rotation(), 3.0); }));
    view.removeAllAnimations();
    EXPECT_EQ(view.animationForKey("Rotating"), nullptr);
    UIAnimationSettings::setAnimationsEnabled(true);
    QVariantAnimation* slow = view.addRotationAnimationForKey("Rotating", 0, 6283.0, 1200);
    // The duration is given in seconds but kept in milliseconds: 1200 becomes 1200000.
    EXPECT_EQ(slow->duration(), 1200000);
    view.removeAnimationForKey("Rotating");
}

} // namespace
