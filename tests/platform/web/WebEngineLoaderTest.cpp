/*
 * Checks what creating a web view gives with and without a loadable engine plugin. Each case
 * points the plugin folder setting somewhere, creates a view, and looks at its class, the loader's
 * error text and the order of delegate callbacks. Qt's message handler is replaced for the length
 * of a test so that warnings can be counted.
 */
#include "platform/web/WebEngineLoader.h"

#include "RealWebEngine.h"
#include "RecordingWebViewDelegate.h"
#include "SettingsTest.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/web/UnavailableWebView.h"
#include "platform/web/WebEngineWebView.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// qInstallMessageHandler() takes a plain function pointer, which cannot carry a fixture, so the
// lines are kept in a function static.
QStringList& warnings()
{
    static QStringList lines;
    return lines;
}

// Passes nothing on to the earlier handler: while a test runs, other messages are dropped and
// warnings are only collected.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings().append(message);
}

// The engine is a plugin loaded by the first web view; without it only web pages fail.
class WebEngineLoaderTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        warnings().clear();
        previousHandler = qInstallMessageHandler(recordWarning);
    }
    void TearDown() override
    {
        // The handler is put back before the base class tears down, so warnings from there are no
        // longer collected. A null handler brings back Qt's default one.
        qInstallMessageHandler(previousHandler);
        SettingsTest::TearDown();
    }

    // Asks the loader for the name, since library file names differ between platforms.
    QString pluginFileName() const { return QFileInfo(WebEngineLoader::pluginPath()).fileName(); }

    RealWebEngine engine;
    QTemporaryDir folder;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(WebEngineLoaderTest, WithoutAUsablePluginEveryLoadStartsAndFailsWithTheReason)
{
    // The string is split after its escape because E is a hex digit and would be read as part of
    // the escape.
    const struct {
        const char* name;
        QByteArray file; // written under the plugin's name; empty: no file at all
    } cases[] = {
        {"an empty folder", QByteArray()},
        {"a file that is no library",
            QByteArray("\x7f"
                       "ELF but not really")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case gives the loader a path it has not tried, so the second case does
        // not just repeat the first one's result.
        QTemporaryDir dir;
        AppConfig::setOverride("web.enginePluginDir", dir.path());
        EXPECT_EQ(WebEngineLoader::pluginPath(), dir.filePath(pluginFileName()));
        if (!c.file.isEmpty()) {
            QFile file(WebEngineLoader::pluginPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        // Emptied right before the view is created, so the single warning counted below comes from
        // that step.
        warnings().clear();

        std::unique_ptr<WebView> view(WebView::create());
        // Creation succeeds without an engine: callers get a view that reports failure through its
        // delegate, not a null pointer.
        ASSERT_NE(qobject_cast<UnavailableWebView*>(view.get()), nullptr);
        ASSERT_FALSE(WebEngineLoader::errorString().isEmpty());
        ASSERT_EQ(warnings().size(), 1);
        EXPECT_TRUE(warnings().first().contains(WebEngineLoader::errorString())) << warnings().first().toStdString();

        RecordingWebViewDelegate delegate;
        view->setDelegate(&delegate);
        const QUrl page("http://m.movanta.cn/ad/31.html");
        view->loadRequest(page);
        // Told after the caller has returned, as a real load is.
        EXPECT_TRUE(delegate.events.isEmpty());
        EXPECT_TRUE(view->isLoading());
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.events.contains("fail"); }));
        EXPECT_EQ(delegate.events, QStringList({"should " + page.toString(), "start", "fail"}));
        EXPECT_EQ(delegate.errors.first().failingUrl, page);
        EXPECT_EQ(delegate.errors.first().code, WebViewError::kEngineUnavailable);
        EXPECT_EQ(delegate.errors.first().description, WebEngineLoader::errorString());
        EXPECT_FALSE(view->isLoading());

        // A load stopped before its failure only reports the stop.
        delegate.events.clear();
        delegate.errors.clear();
        view->reload();
        view->stopLoading();
        // Gives a failure still pending from the reload time to arrive; it would show as a second
        // event beside the cancelled one.
        TestSupport::spin(50);
        EXPECT_EQ(delegate.events, QStringList({"fail"}));
        ASSERT_EQ(delegate.errors.size(), 1);
        EXPECT_TRUE(delegate.errors.first().isCancelled());
    }
}

TEST_F(WebEngineLoaderTest, TheBuiltPluginLoadsOnceAndAnotherFolderIsTriedAfresh)
{
    SKIP_WITHOUT_REAL_WEB_ENGINE();
    WebEngineFactory* loaded = WebEngineLoader::engine();
    ASSERT_NE(loaded, nullptr) << WebEngineLoader::errorString().toStdString();
    EXPECT_TRUE(WebEngineLoader::errorString().isEmpty());
    // The same pointer on the second call: the plugin is not loaded into a new factory each time.
    EXPECT_EQ(WebEngineLoader::engine(), loaded);

    // Pointed at an empty folder, the loaded engine does not count.
    AppConfig::setOverride("web.enginePluginDir", folder.path());
    EXPECT_EQ(WebEngineLoader::engine(), nullptr);
    AppConfig::clearOverrides();
    // The pointer is unchanged after the detour, so the loaded engine was kept while the setting
    // pointed elsewhere.
    EXPECT_EQ(WebEngineLoader::engine(), loaded);
    std::unique_ptr<WebView> view(WebView::create());
    EXPECT_NE(qobject_cast<WebEngineWebView*>(view.get()), nullptr);
}
} // namespace
