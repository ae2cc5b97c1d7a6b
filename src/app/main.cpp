#include "app/AppDelegate.h"
#include "app/StartupMarks.h"
#include "core/reports/MVTCrashLogger.h"
#include "platform/system/AppInstance.h"
#include "platform/ui/UIApplication.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstdio>

#include <unistd.h>

namespace
{
// What this start was asked to open: "--push payload.json" (with "--active", as a push
// that comes while the running app is in use) and a URL such as "movantaalipay://SafePay?...".
// Qt's own arguments are left to QApplication.
QVariantMap launchMessage(int argc, char** argv)
{
    QVariantMap message;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--active")) {
            message.insert(QString::fromLatin1(AppInstance::kActiveKey), true);
            continue;
        }
        if (argument == QLatin1String("--push") && i + 1 < argc) {
            QFile file(QString::fromLocal8Bit(argv[++i]));
            const QJsonDocument payload
                = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.read(1 << 20)) : QJsonDocument();
            if (payload.isObject())
                message.insert(QString::fromLatin1(AppInstance::kPushKey), payload.object().toVariantMap());
            else
                std::fprintf(stderr, "movanta: %s is no push payload\n", argv[i]);
            continue;
        }
        const QUrl url(argument, QUrl::StrictMode);
        if (!argument.startsWith(QLatin1Char('-')) && url.isValid() && !url.scheme().isEmpty())
            message.insert(QString::fromLatin1(AppInstance::kURLKey), url.toString());
    }
    return message;
}
} // namespace

int main(int argc, char** argv)
{
    StartupMarks::mark("main");
    // The names place the app's folders; the crash log fixes its path when it is switched on.
    QCoreApplication::setOrganizationName(QStringLiteral("movanta"));
    QCoreApplication::setApplicationName(QStringLiteral("movanta"));
    MVTCrashLogger::sharedInstance()->enableCrashLog();

    const QVariantMap message = launchMessage(argc, argv);
    if (AppInstance::forwardToRunningInstance(message))
        return 0;

    // The web engine shares its GL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's sandbox cannot run for root, and the engine refuses to start without it.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    StartupMarks::markNextFrame("first-frame");

    AppInstance instance;
    if (!instance.listen())
        std::fprintf(stderr, "movanta: cannot take the single-instance socket; URLs will not reach this run\n");

    UIApplication* application = UIApplication::sharedApplication();
    AppDelegate delegate;
    QObject::connect(
        &instance, &AppInstance::messageReceived, &delegate, &AppDelegate::applicationDidReceiveInstanceMessage);

    QVariantMap launchOptions;
    if (message.contains(QString::fromLatin1(AppInstance::kURLKey)))
        launchOptions.insert(QString::fromLatin1(UIApplication::kLaunchOptionsURLKey),
            QUrl(message.value(QString::fromLatin1(AppInstance::kURLKey)).toString()));
    if (message.contains(QString::fromLatin1(AppInstance::kPushKey)))
        launchOptions.insert(QString::fromLatin1(UIApplication::kLaunchOptionsRemoteNotificationKey),
            message.value(QString::fromLatin1(AppInstance::kPushKey)));

    // Launched by the user, a URL or a push, the app is not yet in front while it starts.
    application->setApplicationState(UIApplication::State::Inactive);
    delegate.applicationDidFinishLaunchingWithOptions(launchOptions);
    application->setApplicationState(UIApplication::State::Active);
    return app.exec();
}
