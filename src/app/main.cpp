#include "app/AppDelegate.h"
#include "app/LaunchMessage.h"
#include "app/StartupMarks.h"
#include "core/reports/MVTCrashLogger.h"
#include "platform/system/AppInstance.h"
#include "platform/system/DeviceClock.h"
#include "platform/ui/UIApplication.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
// A start that met a running app which did not take its message ends with this, and never
// becomes a second app over the same files.
constexpr int kNotTakenExit = 3;
constexpr int kNoLockExit = 1;

// The end of a start that met a running app: 0 when that app took the message.
int endLaterStart(AppInstance::Forwarding outcome)
{
    switch (outcome) {
    case AppInstance::Forwarding::Taken:
        return 0;
    case AppInstance::Forwarding::NoAnswer:
        std::fprintf(stderr,
            "movanta: the running app did not answer within %d s; its message waits for it and is handled "
            "once the app reads it; this start ends\n",
            AppInstance::answerWaitMs() / 1000);
        break;
    case AppInstance::Forwarding::Refused:
        std::fprintf(stderr, "movanta: the running app refused this start's message; this start ends\n");
        break;
    case AppInstance::Forwarding::HungUp:
        std::fprintf(stderr, "movanta: the running app hung up without an answer; this start ends\n");
        break;
    case AppInstance::Forwarding::NobodyRuns:
        std::fprintf(stderr,
            "movanta: another app holds the lock of this app's folder but cannot be reached on its socket; "
            "this start ends\n");
        break;
    }
    return kNotTakenExit;
}
} // namespace

int main(int argc, char** argv)
{
    StartupMarks::mark("main");
#if defined(__GLIBC__)
    // The network, name look-up and bus threads would each get an allocation arena of their own,
    // whose pages stay with the process after start-up; one arena serves this app's few threads.
    mallopt(M_ARENA_MAX, 1);
#endif
    // The names place the app's folders; the crash log fixes its path when it is switched on.
    QCoreApplication::setOrganizationName(QStringLiteral("movanta"));
    QCoreApplication::setApplicationName(QStringLiteral("movanta"));
    MVTCrashLogger::sharedInstance()->enableCrashLog();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QVariantMap message = LaunchMessage::fromArguments(arguments);
    const AppInstance::Forwarding forwarded = AppInstance::forwardToRunningInstance(message);
    if (forwarded != AppInstance::Forwarding::NobodyRuns)
        return endLaterStart(forwarded);

    // The web engine shares its GL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's sandbox cannot run for root, and the engine refuses to start without it.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // Texts formatted without a locale at hand follow the device's, with its fallback.
    QLocale::setDefault(DeviceClock::locale());
    StartupMarks::markNextFrame("first-frame");

    AppInstance instance;
    switch (instance.becomeTheApp()) {
    case AppInstance::Listening::Listening:
        break;
    case AppInstance::Listening::WithoutSocket:
        // The lock is this app's: it is the only one, only unreachable.
        std::fprintf(stderr, "movanta: cannot take the single-instance socket (%s); URLs will not reach this run\n",
            qPrintable(instance.errorString()));
        break;
    case AppInstance::Listening::AnotherRuns:
        // Another start became the app while this one made its application.
        return endLaterStart(AppInstance::forwardToRunningInstance(message));
    case AppInstance::Listening::NoLock:
        std::fprintf(stderr, "movanta: cannot take the single-instance lock %s (%s); this start ends\n",
            qPrintable(AppInstance::lockPath()), qPrintable(instance.errorString()));
        return kNoLockExit;
    }

    UIApplication* application = UIApplication::sharedApplication();
    AppDelegate delegate;
    QObject::connect(
        &instance, &AppInstance::messageReceived, &delegate, &AppDelegate::applicationDidReceiveInstanceMessage);

    // Launched by the user, a URL or a push, the app is not yet in front while it starts.
    application->setApplicationState(UIApplication::State::Inactive);
    delegate.applicationDidFinishLaunchingWithOptions(LaunchMessage::launchOptions(message));
    application->setApplicationState(UIApplication::State::Active);
    return app.exec();
}
