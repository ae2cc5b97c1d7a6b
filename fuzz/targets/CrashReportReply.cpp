// The crash log upload's reply: a confirmation deletes "Log.txt", anything else keeps it.
// fuzz-keys: success message
// fuzz-seed: standin POST /Interface/iOS/CrashLog.php log=Signal%20Name%3A%09SIGSEGV
// fuzz-seed: tests

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "core/reports/MVTCrashLogger.h"
#include "core/reports/MVTCrashReporter.h"

#include <QFile>

namespace
{
const FuzzTarget crashReportReplyTarget(__FILE__, [](const QByteArray& input) {
    // Written again only once a reply took it: most replies leave it, and writing is dearer than
    // reading them.
    if (!QFile::exists(MVTCrashLogger::logFilePath()))
        FuzzEnvironment::writeFile(MVTCrashLogger::logFilePath(), "Signal Name:\tSIGSEGV\n");
    MVTCrashReporter model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "the crash upload answers 0 or 1");
    FuzzTarget::require(QFile::exists(MVTCrashLogger::logFilePath()) == (result != 0),
        "the log is deleted exactly when the server took it");
});
} // namespace
