#pragma once

#include <chrono>
#include <cstdio>

#include <time.h>

// One start-up mark as the start-up benchmark reads it: "movanta-mark NAME NANOSECONDS
// CPU-NANOSECONDS" on stderr, on the monotonic clock every process shares and with the CPU time
// the process has used so far. Header only, so that the benchmark's bare window writes the same
// lines without linking the app.
inline void writeStartupMarkLine(const char* name)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "movanta-mark %s %lld %lld\n", name,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
        static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    std::fflush(stderr);
}
