// Switches the crash log on and then crashes the way its argument says, so tests can
// see what a real crash leaves in Log.txt. Runs in the home and standard paths of the
// test that starts it.
#include "core/reports/MVTCrashLogger.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <sys/mman.h>

namespace
{

struct HelperFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwFailure()
{
    throw HelperFailure("helper gave up");
}

// Recursion that ends only where no stack can reach: each call keeps a frame the compiler
// can neither drop nor fold.
int recurse(int depth)
{
    if (depth == INT_MAX)
        return 0;
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return recurse(depth + 1) + frame[0];
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("movanta"));
    QCoreApplication::setApplicationName(QStringLiteral("movanta"));
    if (!MVTCrashLogger::sharedInstance()->enableCrashLog())
        return 2;
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "segv") == 0) {
        // A page that may not be touched: a real fault, which the sanitizers do not
        // intercept the way they do a store through a null pointer.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    } else if (std::strcmp(mode, "exception") == 0) {
        throwFailure();
    } else if (std::strcmp(mode, "overflow") == 0) {
        return recurse(0);
    }
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 3;
}
