#include "FakeWebView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

// Every test process runs offscreen, in test-mode standard paths under a home of its own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A test that re-runs its own binary hands the child its home in MOVANTA_TEST_HOME,
    // so that both processes see the same files.
    QTemporaryDir home;
    const QString homePath
        = qEnvironmentVariableIsEmpty("MOVANTA_TEST_HOME") ? home.path() : qEnvironmentVariable("MOVANTA_TEST_HOME");
    qputenv("HOME", homePath.toUtf8());
    qputenv("XDG_DATA_HOME", (homePath + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (homePath + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (homePath + QStringLiteral("/.config")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);

    // The web engine shares its GL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("movanta"));
    QCoreApplication::setApplicationName(QStringLiteral("movanta"));

    // No test reaches the web by accident; the few that need the engine ask for it.
    FakeWebView::install();

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
