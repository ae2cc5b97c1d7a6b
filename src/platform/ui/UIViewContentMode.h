#pragma once

// How an image view fits its image into its bounds.
enum UIViewContentMode {
    UIViewContentModeScaleToFill = 0,
    UIViewContentModeScaleAspectFit,
    UIViewContentModeScaleAspectFill,
    UIViewContentModeCenter,
    // At its own size against the left edge, centred vertically and cut at the bounds.
    UIViewContentModeLeft,
};
