#pragma once

#include <ctime>

// The CPU time this thread has used: what a loaded machine does not stretch, unlike the wall
// clock, so that figures taken beside other work still compare.
class ThreadCpuClock
{
public:
    static double seconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }
};
