#include "app/StartupMarks.h"

#include "platform/ui/NextFrame.h"

#include <QByteArrayList>
#include <QCoreApplication>

#include <chrono>
#include <cstdio>

#include <time.h>

bool StartupMarks::isEnabled()
{
    static const bool enabled = !qEnvironmentVariableIsEmpty("MOVANTA_STARTUP_MARKS");
    return enabled;
}

void StartupMarks::mark(const char* name)
{
    if (!isEnabled())
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "movanta-mark %s %lld %lld\n", name,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
        static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    std::fflush(stderr);
}

void StartupMarks::markNextFrame(const char* name)
{
    static QByteArrayList asked;
    if (!isEnabled() || asked.contains(name))
        return;
    asked.append(name);
    NextFrame::perform(QCoreApplication::instance(), [name] { mark(name); });
}
