// Switches the crash log on and then crashes the way its argument says, so tests can
// see what a real crash leaves in Log.txt. Runs in the home and standard paths of the
// test that starts it.
#include "core/reports/MVTCrashLogger.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace
{

struct HelperFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int* volatile g_nowhere = nullptr;

[[noreturn]] void throwFailure()
{
    throw HelperFailure("helper gave up");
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
    if (std::strcmp(mode, "segv") == 0)
        *g_nowhere = 1;
    else if (std::strcmp(mode, "exception") == 0)
        throwFailure();
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 3;
}
