/*
 * Exercises the application delegate: its keyed container, the lookup of the running delegate by
 * class, the launch sequence and the values derived from the app type. The container is the shared
 * state behind much of this, since the root screen and the navigation bar image are stored there
 * and read back through other accessors. Launch tests first litter the app's folders, then launch
 * and look at what remains. Each test builds its own delegate, which becomes the one the static
 * lookup finds.
 */
#include "core/app/MVTAppDelegate.h"

#include "TestSupport.h"

#include "core/location/MVTLocation.h"
#include "core/reports/MVTLogManager.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/NavigationBarExt.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/system/AnalyticsKit.h"
#include "platform/system/KeychainItem.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebImageCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// A second delegate class, so that the lookup by type has something to tell apart. Q_OBJECT gives
// it a meta-object of its own, and because it is declared in a .cpp file, the .moc include at the
// end of the file is needed for it to link.
class OtherDelegate : public MVTAppDelegate
{
    Q_OBJECT
public:
    using MVTAppDelegate::MVTAppDelegate;
};

TEST(MVTAppDelegateTest, ContainerRemovesAKeyGivenNothing)
{
    MVTAppDelegate delegate;
    delegate.setObjectForKey(QStringLiteral("http://a/notice"), "kMVTGetVersionModelNotifyURLString");
    EXPECT_EQ(delegate.objectForKey("kMVTGetVersionModelNotifyURLString").toString(), "http://a/notice");
    // An invalid QVariant means removal. Both checks below are needed: objectForKey() would also
    // answer invalid if the key were still there holding an invalid value, and only contains()
    // tells the two apart.
    delegate.setObjectForKey(QVariant(), "kMVTGetVersionModelNotifyURLString");
    EXPECT_FALSE(delegate.objectForKey("kMVTGetVersionModelNotifyURLString").isValid());
    EXPECT_FALSE(delegate.container().contains("kMVTGetVersionModelNotifyURLString"));
}

TEST(MVTAppDelegateTest, DelegateFromApplicationAnswersOnlyForItsClass)
{
    MVTAppDelegate delegate;
    EXPECT_EQ(MVTAppDelegate::delegateFromApplication(), &delegate);
    EXPECT_EQ(MVTAppDelegate::delegateFromApplication<OtherDelegate>(), nullptr);
    // The newest delegate takes over the lookup although the first one is still alive.
    OtherDelegate other;
    EXPECT_EQ(MVTAppDelegate::delegateFromApplication<OtherDelegate>(), &other);
}

TEST(MVTAppDelegateTest, LaunchEmptiesTmpShowsTheRootAndStartsAnalytics)
{
    // A nested folder as well as a plain file, so that the launch has to empty tmp recursively.
    QDir(AppPaths::tmpPath()).mkpath("buffer/old");
    QFile stale(AppPaths::tmpPath() + "/stale.txt");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("x");
    stale.close();
    // Analytics state is global to the process. Without the reset, isStarted() could be true
    // because of an earlier launch.
    AnalyticsKit::resetForTesting();

    MVTAppDelegate delegate;
    EXPECT_TRUE(delegate.applicationDidFinishLaunchingWithOptions({}));
    EXPECT_TRUE(QDir(AppPaths::tmpPath()).isEmpty());
    ASSERT_NE(delegate.navigationController(), nullptr);
    EXPECT_EQ(delegate.window()->rootViewController(), delegate.rootViewController());
    // The root is stored as a QObject*, so it must be read back with that exact type; value() with
    // another pointer type may not find it.
    EXPECT_EQ(delegate.objectForKey("rootViewController").value<QObject*>(), delegate.rootViewController());
    EXPECT_TRUE(delegate.window()->isVisible());
    EXPECT_TRUE(AnalyticsKit::isStarted());
    EXPECT_EQ(AnalyticsKit::appKey(), AppConfig::value("analytics.key.301"));
    EXPECT_EQ(AnalyticsKit::channel(), QString::fromUtf8("新浪应用"));
}

// A run killed while it wrote a store, a private file or a cache entry left its copy, holding a
// telephone or the sign-in cookie: once the first frame is up the launch has removed those
// copies, and kept the files themselves and everything that only looks like a copy (a user's
// database, another program's files, the map's cache).
TEST(MVTAppDelegateTest, LaunchRemovesTheCopiesAKilledRunLeftAndNothingElse)
{
    const QString digest = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
    const QString caches = AppPaths::cachesPath();
    // Each path is a file the app writes, followed by a dot and six letters or digits, which is
    // the form of the copies the launch must remove.
    const QStringList copies = {AppPaths::documentsFile(MVTLocation::kFileName + ".Ab3xQz"),
        AppPaths::documentsFile("loginpref_movanta.plist.Ab12Cd"), MVTLogManager::obtainFilePath() + ".Zz9Yy8",
        KeychainItem::storePath() + ".q1W2e3", WebImageCache::cachePathForURL("a") + ".xYz123",
        MVTBuffer::defaultBufferPath() + "/" + digest + ".x1Y2z3"};
    // Near misses that must survive. The endings "sqlite", "backup" and "config" also have six
    // characters, so the length of a suffix alone cannot mark a copy. Others have a random-looking
    // ending but belong to an unknown file or to the map folder, and two are real files without
    // any extra ending.
    const QStringList kept = {AppPaths::documentsFile(MVTLocation::kFileName),
        AppPaths::documentsFile("movanta.sqlite"), AppPaths::documentsFile("orders.backup"),
        AppPaths::documentsFile("app.config"), AppPaths::privatePath() + "/record.plist.q1W2e3",
        caches + "/images/" + digest, caches + "/map/" + digest + ".xYz123", caches + "/map/tiles.backup"};
    for (const QString& path : copies + kept) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("13800138000");
    }
    MVTAppDelegate delegate;
    EXPECT_TRUE(delegate.applicationDidFinishLaunchingWithOptions({}));
    // The removal does not happen inside the launch call but after the first frame, so the test
    // has to wait for it. The loop that follows then names any copy that is left.
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        return std::none_of(copies.begin(), copies.end(), [](const QString& path) { return QFile::exists(path); });
    }));
    for (const QString& path : copies)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    // Checked only after the copies have gone, since before that the cleanup might not have run
    // yet. The files are then deleted so that other tests do not find them.
    for (const QString& path : kept) {
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        QFile::remove(path);
    }
}

TEST(MVTAppDelegateTest, RootAnswersAsTheKindOfScreenItIs)
{
    MVTAppDelegate delegate;
    EXPECT_NE(delegate.navigationController(), nullptr);
    EXPECT_EQ(delegate.tabBarController(), nullptr);

    UITabBarController tabs;
    // Replacing the container entry is enough to change the root, and the two typed accessors then
    // answer by the kind of the new object: one gives it, the other gives null.
    delegate.setObjectForKey(QVariant::fromValue<QObject*>(&tabs), "rootViewController");
    EXPECT_EQ(delegate.rootViewController(), &tabs);
    EXPECT_EQ(delegate.tabBarController(), &tabs);
    EXPECT_EQ(delegate.navigationController(), nullptr);
    // tabs is declared after the delegate and is therefore destroyed first. Clearing the entry
    // keeps the container from holding a pointer to a dead object.
    delegate.setObjectForKey(QVariant(), "rootViewController");
}

TEST(MVTAppDelegateTest, AnalyticsChannelsByAppType)
{
    EXPECT_EQ(MVTAppDelegate::analyticsChannelForAppType("301"), QString::fromUtf8("新浪应用"));
    EXPECT_EQ(MVTAppDelegate::analyticsChannelForAppType("302"), QString::fromUtf8("新浪应用"));
    EXPECT_EQ(MVTAppDelegate::analyticsChannelForAppType("303"), "App Store");
    EXPECT_EQ(MVTAppDelegate::analyticsChannelForAppType("304"), QString::fromUtf8("新浪应用"));
    // An app type without a channel gives an empty text instead of falling back to one of the
    // others.
    EXPECT_TRUE(MVTAppDelegate::analyticsChannelForAppType("105").isEmpty());
}

TEST(MVTAppDelegateTest, NavigationBarImageLivesInTheContainer)
{
    MVTAppDelegate delegate;
    QPixmap image(4, 4);
    image.fill(Qt::red);
    // Set through one class, the image can be read from the container, from the extension and from
    // the bar itself. The 4 by 4 size is what identifies it at each place.
    NavigationBarExt::setBackgroundImage(image);
    EXPECT_EQ(delegate.objectForKey("navigationBarBackgroundImage").value<QPixmap>().size(), QSize(4, 4));
    EXPECT_EQ(NavigationBarExt::backgroundImage().size(), QSize(4, 4));
    EXPECT_EQ(UINavigationBar::backgroundImage().size(), QSize(4, 4));
    // A null pixmap takes the key out of the container, just as an invalid QVariant does.
    NavigationBarExt::setBackgroundImage(QPixmap());
    EXPECT_FALSE(delegate.container().contains("navigationBarBackgroundImage"));
}

} // namespace

#include "MVTAppDelegateTest.moc"
