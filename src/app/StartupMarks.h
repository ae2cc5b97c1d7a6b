#pragma once

// The moments of a start that the start-up benchmark measures, written as lines on stderr
// (StartupMarkLine.h) when MOVANTA_STARTUP_MARKS is set; without it nothing is watched or
// written.
class StartupMarks
{
public:
    static bool isEnabled();
    // Writes the mark now.
    static void mark(const char* name);
    // Writes the mark once the next frame has been drawn, the first time only.
    static void markNextFrame(const char* name);
};
