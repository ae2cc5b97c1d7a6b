#pragma once

// The feedback conversation, which the side menu and the push handling open.
struct FeedbackEntry {
    static constexpr const char* kName = "feedback";
};
