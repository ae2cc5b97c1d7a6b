#include "FuzzEnvironment.h"

#include "app/AppDelegate.h"
#include "core/storage/SharedPreference.h"
#include "orders/RemindUserCar.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/StatusBarNotice.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace
{
void makeApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The home lives as long as the process; the fuzzer ends it with exit().
    static QTemporaryDir home;
    const QByteArray path = home.path().toUtf8();
    qputenv("HOME", path);
    qputenv("XDG_DATA_HOME", path + "/.local/share");
    qputenv("XDG_CACHE_HOME", path + "/.cache");
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv("XDG_RUNTIME_DIR", path + "/.run");
    QDir().mkpath(QString::fromUtf8(path + "/.run"));
    QStandardPaths::setTestModeEnabled(true);
    static int argc = 1;
    static char name[] = "movanta-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("movanta"));
    QCoreApplication::setApplicationName(QStringLiteral("movanta"));
}
} // namespace

void FuzzEnvironment::setUp()
{
    if (!QCoreApplication::instance())
        makeApplication();
    UIAnimationSettings::setAnimationsEnabled(false);
    QFile compiledIn(QStringLiteral(":/settings.json"));
    compiledIn.open(QIODevice::ReadOnly);
    const QHash<QString, QString> settings = AppConfig::readSettings(compiledIn.readAll());
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1String("host.")))
            AppConfig::setOverride(it.key(), QString());
    }
    // A fix in Beijing, as the machine may have no position source of its own.
    AppConfig::setOverride(QStringLiteral("location.fixed"), QStringLiteral("39.9042,116.4074"));
}

void FuzzEnvironment::settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void FuzzEnvironment::writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written in place: nothing reads it while it is written, and a replacement through a
    // temporary file costs several calls into the system more at every input.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void FuzzEnvironment::signOut()
{
    SharedPreference::loginMainSharedPreference()->clear();
}

AppDelegate& FuzzEnvironment::application()
{
    // Made once and never released, as the app's own delegate lives as long as the process.
    static AppDelegate* const delegate = [] {
        auto* launched = new AppDelegate;
        launched->applicationDidFinishLaunchingWithOptions({});
        settle();
        return launched;
    }();
    return *delegate;
}

void FuzzEnvironment::resetApplication()
{
    AppDelegate& delegate = application();
    // Undoing one thing may bring another (an answered alert pushes a screen): rounds until one
    // finds nothing left, since every round repaints the home screen and most inputs leave
    // nothing at all.
    for (int round = 0; round < 3; ++round) {
        bool undone = false;
        StatusBarNotice* notice = StatusBarNotice::sharedOverlay();
        if (notice->isShowing() || (notice->view() && notice->view()->isVisible())) {
            notice->hide();
            undone = true;
        }
        for (UIAlertView* alert : UIAlertView::visibleAlerts()) {
            alert->tapButtonAtIndex(0);
            undone = true;
        }
        UINavigationController* navigation = delegate.navigationController();
        if (navigation && navigation->viewControllers().size() > 1) {
            navigation->popToRootViewControllerAnimated(false);
            undone = true;
        }
        for (RemindUserCar* card : delegate.window()->findChildren<RemindUserCar*>()) {
            card->deleteLater();
            undone = true;
        }
        settle();
        if (!undone)
            break;
    }
    UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Active);
}
