#pragma once

// Horizontal placement of text in labels and text inputs.
enum UITextAlignment {
    UITextAlignmentLeft = 0,
    UITextAlignmentCenter = 1,
    UITextAlignmentRight = 2,
};
