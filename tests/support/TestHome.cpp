#include "TestHome.h"

#include <QCoreApplication>
#include <QStandardPaths>

TestHome::TestHome()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A test that re-runs its own binary hands the child its home in MOVANTA_TEST_HOME,
    // so that both processes see the same files.
    const QString homePath
        = qEnvironmentVariableIsEmpty("MOVANTA_TEST_HOME") ? m_home.path() : qEnvironmentVariable("MOVANTA_TEST_HOME");
    qputenv("HOME", homePath.toUtf8());
    // The folders test mode gives this process: the app's program a test starts (the payment
    // app's return) works over the same files, so it meets the app this test runs.
    qputenv("XDG_DATA_HOME", (homePath + QStringLiteral("/.qttest/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (homePath + QStringLiteral("/.qttest/cache")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (homePath + QStringLiteral("/.qttest/config")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("movanta"));
    QCoreApplication::setApplicationName(QStringLiteral("movanta"));
}
