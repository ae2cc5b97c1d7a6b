// "Log.txt" as an earlier run left it (its report may end anywhere, in the middle of a
// character too), read and posted by the crash upload at start.
// fuzz-tokens: Hardware\x20Model:\t Signal\x20Name:\t SIGSEGV Uncaught\x20Exception:\t \n\n\n %
// fuzz-seed: text Hardware Model:\tx86_64\nOS Version:\tLinux 6.1\nIdentifier:\tcn.movanta.app\nVersion:\t4.2\nDate/Time:\t2013-11-05 10:00:00 +0000\nThread Name:\tUI\n\nSignal Name:\tSIGSEGV\n\n0   movanta  0x0000 main + 12\n

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "core/model/RequestAssist.h"
#include "core/reports/MVTCrashLogger.h"
#include "core/reports/MVTCrashReporter.h"
#include "platform/net/HttpRequest.h"

#include <QUrlQuery>

namespace
{
const FuzzTarget crashLogFileTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::writeFile(MVTCrashLogger::logFilePath(), input);
    const QString log = MVTCrashLogger::sharedInstance()->log();
    MVTCrashReporter reporter;
    reporter.intelligence();
    HttpRequest* request = reporter.requestAssist()->current();
    FuzzTarget::require((request != nullptr) == !log.isEmpty(), "a log is posted exactly when there is one");
    if (request) {
        const QUrlQuery form(QString::fromLatin1(request->postBody()));
        FuzzTarget::require(form.queryItemValue(QStringLiteral("log"), QUrl::FullyDecoded) == log,
            "the server receives the log as it was written");
    }
    reporter.clearDelegateAndCancel();
    FuzzEnvironment::settle();
});
} // namespace
