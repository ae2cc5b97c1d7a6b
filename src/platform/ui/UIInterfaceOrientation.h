/*
 * Numbers the four orientations and derives one mask bit from each number, so that a set of
 * allowed orientations fits in one unsigned value. Changing an orientation's number therefore
 * moves its mask bit as well.
 */
#pragma once

// Which way up the interface stands, with the platform's numbers, and the masks of allowed
// orientations (one bit per orientation, 1 << orientation).
enum UIInterfaceOrientation {
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};

// The single bits are 2, 4, 8 and 16, and both landscape bits together make 24. Bit 0 stays unused
// because the orientations start at 1.
enum UIInterfaceOrientationMask : unsigned {
    UIInterfaceOrientationMaskPortrait = 1u << UIInterfaceOrientationPortrait,
    UIInterfaceOrientationMaskPortraitUpsideDown = 1u << UIInterfaceOrientationPortraitUpsideDown,
    UIInterfaceOrientationMaskLandscapeRight = 1u << UIInterfaceOrientationLandscapeRight,
    UIInterfaceOrientationMaskLandscapeLeft = 1u << UIInterfaceOrientationLandscapeLeft,
    UIInterfaceOrientationMaskLandscape
    = UIInterfaceOrientationMaskLandscapeLeft | UIInterfaceOrientationMaskLandscapeRight,
    // 26: portrait and both landscape orientations.
    UIInterfaceOrientationMaskAllButUpsideDown
    = UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscape,
};

inline bool UIInterfaceOrientationIsLandscape(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientationLandscapeLeft || orientation == UIInterfaceOrientationLandscapeRight;
}

inline bool UIInterfaceOrientationIsPortrait(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientationPortrait || orientation == UIInterfaceOrientationPortraitUpsideDown;
}

// With the landscape mask, 24, portrait gives 24 & 2 = 0 and is refused, while landscape left
// gives 24 & 16 = 16 and is allowed.
inline bool UIInterfaceOrientationMaskAllows(unsigned mask, UIInterfaceOrientation orientation)
{
    return (mask & (1u << orientation)) != 0;
}
