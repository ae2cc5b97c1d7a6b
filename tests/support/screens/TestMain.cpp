#include "FakeWebView.h"
#include "FreshSubmissions.h"
#include "RunDisplays.h"
#include "TestHome.h"
#include "TestRun.h"
#include "WordlessAlertCheck.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// Every test process runs offscreen, in test-mode standard paths under a home of its own; with
// MOVANTA_TEST_DISPLAY it shows on the display tools/run.sh would give the app instead.
int main(int argc, char** argv)
{
    TestHome home;
    std::unique_ptr<RunDisplays> displays;
    if (qEnvironmentVariableIsSet("MOVANTA_TEST_DISPLAY")) {
        int status = 0;
        displays = RunDisplays::showThisProcess(&status);
        if (!displays)
            return status;
    }
    // The web engine shares its GL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    // No test reaches the web by accident; the few that need the engine ask for it.
    FakeWebView::install();

    ::testing::InitGoogleTest(&argc, argv);
    FreshSubmissions::install();
    // Any test that shows an alert without words fails.
    WordlessAlertCheck::install();
    return TestRun::runAllTests();
}
