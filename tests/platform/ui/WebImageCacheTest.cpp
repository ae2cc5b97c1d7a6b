/*
 * Asks the shared image cache for pictures from a loopback server and judges it by the first pixel
 * a view holds, the number of requests the server saw and the entry on disk. Downloads finish
 * through the event loop, so a test asks, waits until the address is no longer downloading, and
 * then looks. The cache outlives the single test, which is why the fixture empties both its memory
 * and its disk folder afterwards. Two more tests cover tap recognition and the recording mode of
 * the URL opener.
 */
#include "platform/ui/WebImageCache.h"

#include "LoopbackServer.h"
#include "TestSupport.h"

#include "platform/system/UrlOpener.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// PNG keeps colours exactly, so a pixel read back from a view can be compared for equality with
// the colour filled in here.
QByteArray png(const QColor& colour, int width = 8, int height = 4)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return TestSupport::pngData(image);
}

// Reads the picture the view holds and not what is painted, so the views in these tests need not
// be shown.
QRgb firstPixel(const UIImageView& view)
{
    return view.image().toImage().pixel(0, 0);
}

class WebImageCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // No served picture is gray, so a gray first pixel means that the placeholder is still in
        // place.
        placeholder = QPixmap(4, 4);
        placeholder.fill(Qt::gray);
    }
    void TearDown() override
    {
        // Both stores have to go: an entry left in either could answer a later test that uses the
        // same address, and its request count would come out too low.
        cache->clearMemory();
        cache->clearDisk();
    }

    LoopbackServer server;
    WebImageCache* cache = WebImageCache::sharedCache();
    QPixmap placeholder;
};

TEST_F(WebImageCacheTest, ShowsThePlaceholderFirstAndDownloadsEachAddressOnce)
{
    server.route("/red.png", LoopbackResponse{200, png(Qt::red), {{"Content-Type", "image/png"}}, 100});
    const QString url = server.url("/red.png");
    UIImageView first;
    UIImageView second;
    cache->setImageWithURL(&first, url, placeholder);
    cache->setImageWithURL(&second, url, placeholder);
    // No event loop has run since the two calls, so the reply cannot have been handled yet and the
    // placeholder must be what shows.
    EXPECT_EQ(firstPixel(first), QColor(Qt::gray).rgb());

    ASSERT_TRUE(TestSupport::waitUntil([&] { return !cache->isDownloading(url); }));
    EXPECT_EQ(firstPixel(first), QColor(Qt::red).rgb());
    EXPECT_EQ(firstPixel(second), QColor(Qt::red).rgb());

    UIImageView third;
    cache->setImageWithURL(&third, url, placeholder);
    // Checked without a wait: a picture in memory is set before setImageWithURL() returns.
    EXPECT_EQ(firstPixel(third), QColor(Qt::red).rgb());
    EXPECT_EQ(server.requestCount("/red.png"), 1);

    // The file named by the address's MD5 serves once memory is emptied.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
    EXPECT_TRUE(WebImageCache::cachePathForURL(url).endsWith("/images/" + name));
    EXPECT_TRUE(QFile::exists(WebImageCache::cachePathForURL(url)));
    // Drops the decoded picture but leaves the file. The fourth view is then filled from disk,
    // again before the call returns, and the server still counts one request.
    cache->clearMemory();
    UIImageView fourth;
    cache->setImageWithURL(&fourth, url, placeholder);
    EXPECT_EQ(firstPixel(fourth), QColor(Qt::red).rgb());
    EXPECT_EQ(server.requestCount("/red.png"), 1);
}

TEST_F(WebImageCacheTest, AViewGoneBeforeThePictureArrivesIsLeftAlone)
{
    server.route("/slow.png", LoopbackResponse{200, png(Qt::blue), {}, 150});
    const QString url = server.url("/slow.png");
    auto* view = new UIImageView;
    cache->setImageWithURL(view, url, placeholder);
    // The download is still pending here. It goes on without its view, and the picture ends up in
    // the cache all the same.
    delete view;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !cache->isDownloading(url); }));
    EXPECT_FALSE(cache->cachedImageForURL(url).isNull());
}

TEST_F(WebImageCacheTest, OnlyTheAddressAskedForLastReachesAView)
{
    server.route("/old.png", LoopbackResponse{200, png(Qt::red), {}, 200});
    server.route("/new.png", LoopbackResponse{200, png(Qt::green)});
    UIImageView view;
    cache->setImageWithURL(&view, server.url("/old.png"), placeholder);
    cache->setImageWithURL(&view, server.url("/new.png"), placeholder);
    // Waits for the address asked for first. Only when its picture has arrived does the check
    // below show that it was kept out of the view.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !cache->isDownloading(server.url("/old.png")); }));
    EXPECT_EQ(firstPixel(view), QColor(Qt::green).rgb());
}

TEST_F(WebImageCacheTest, ErrorPagesAndBrokenFilesKeepThePlaceholderAndAreAskedAgain)
{
    // Queued replies are used up before the routed one, so the three requests get an error page,
    // then text that is no picture, then the red PNG.
    server.enqueue("/broken.png", LoopbackResponse::text("not found", 404));
    server.enqueue("/broken.png", LoopbackResponse::text("<html>oops</html>"));
    server.route("/broken.png", LoopbackResponse{200, png(Qt::red)});
    const QString url = server.url("/broken.png");
    UIImageView view;
    for (int attempt = 0; attempt < 2; ++attempt) {
        cache->setImageWithURL(&view, url, placeholder);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !cache->isDownloading(url); }));
        EXPECT_EQ(firstPixel(view), QColor(Qt::gray).rgb());
        // A file kept from a bad reply would be found by the next attempt, which would then send
        // no request.
        EXPECT_FALSE(QFile::exists(WebImageCache::cachePathForURL(url)));
    }
    cache->setImageWithURL(&view, url, placeholder);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !cache->isDownloading(url); }));
    EXPECT_EQ(firstPixel(view), QColor(Qt::red).rgb());
    EXPECT_EQ(server.requestCount("/broken.png"), 3);
}

// A pipe in an entry's place once would have held the screen that showed it, waiting for a writer.
TEST_F(WebImageCacheTest, APipeInAnEntrysPlaceIsNoPictureAndTheDownloadReplacesIt)
{
    server.route("/piped.png", LoopbackResponse{200, png(Qt::blue)});
    const QString url = server.url("/piped.png");
    const QString entry = WebImageCache::cachePathForURL(url);
    // The pipe is made before the cache has stored anything, so the folder for its entries may not
    // exist yet, and mkfifo() does not create one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(entry).path()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    UIImageView view;
    cache->setImageWithURL(&view, url, placeholder);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !cache->isDownloading(url); }));
    EXPECT_EQ(firstPixel(view), QColor(Qt::blue).rgb());
    // isFile() is false for a pipe, so the entry must have been replaced by a regular file, not
    // merely written to.
    EXPECT_TRUE(QFileInfo(entry).isFile());
    EXPECT_EQ(server.requestCount("/piped.png"), 1);
}

TEST_F(WebImageCacheTest, NoAddressShowsThePlaceholderAndFetchesNothing)
{
    UIImageView view;
    cache->setImageWithURL(&view, QString(), placeholder);
    // Text that is no address is treated like an empty one: the placeholder is set and no download
    // begins.
    cache->setImageWithURL(&view, "not a url", placeholder);
    EXPECT_EQ(firstPixel(view), QColor(Qt::gray).rgb());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(WebImageCacheTest, MemoryCountsThePixelsItHoldsAndStaysWithinItsLimitOldestGoingFirst)
{
    // Three pictures of a third of the limit and more each: the third pushes the first out.
    const int width = 2000;
    // At 4 bytes a pixel, a limit of 48,000,000 would give a height of 48,000,000 / 4 / 2000 / 3 +
    // 10 = 2010. Each picture then takes 16,080,000 bytes: two fit with 32,160,000, three would
    // need 48,240,000. The extra 10 rows make up for the integer division and push three pictures
    // over the limit.
    const int height = static_cast<int>(cache->memoryLimitBytes() / 4 / width / 3) + 10;
    const QStringList urls = {server.url("/a.png"), server.url("/b.png"), server.url("/c.png")};
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < urls.size(); ++i)
        server.route("/" + QString(QChar('a' + i)) + ".png", LoopbackResponse{200, png(colours.at(i), width, height)});
    UIImageView view;
    for (int i = 0; i < urls.size(); ++i) {
        // One picture is loaded after the other, which fixes their age: a is the oldest and c the
        // newest.
        cache->setImageWithURL(&view, urls.at(i), placeholder);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !cache->isDownloading(urls.at(i)); }));
        EXPECT_LE(cache->memoryBytes(), cache->memoryLimitBytes());
    }
    EXPECT_EQ(cache->memoryBytes(), qint64(2) * width * height * 4);

    // The first comes back from its file, and the oldest left in memory goes for it.
    cache->setImageWithURL(&view, urls.at(0), placeholder);
    EXPECT_EQ(firstPixel(view), QColor(Qt::red).rgb());
    EXPECT_EQ(cache->memoryBytes(), qint64(2) * width * height * 4);
    // Still one request, so the red picture came back from its file.
    EXPECT_EQ(server.requestCount("/a.png"), 1);
    cache->clearMemory();
    EXPECT_EQ(cache->memoryBytes(), 0);
}

TEST(UITapGestureRecognizerTest, AnswersATapOnItsViewButNotADrag)
{
    QWidget view;
    view.resize(100, 100);
    // Set beforehand to show that the recognizer clears it; a view with this attribute gets no
    // mouse events and could not be tapped.
    view.setAttribute(Qt::WA_TransparentForMouseEvents);
    int taps = 0;
    auto* recognizer = new UITapGestureRecognizer(&view, [&](UITapGestureRecognizer* sender) {
        EXPECT_EQ(sender->view(), &view);
        ++taps;
    });
    EXPECT_FALSE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
    view.show();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(taps, 1);
    // The drag covers 50 pixels but stays inside the 100 pixel wide view, so it is the distance
    // that rules out a tap, not leaving the view.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 50));
    QTest::mouseMove(&view, QPoint(60, 50));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(UITapGestureRecognizer::recognizerAt(&view), recognizer);
}

TEST(UrlOpenerTest, RecordsInsteadOfOpeningAndRefusesEmptyAddresses)
{
    // Recording and its list belong to the whole process, so the list is emptied before and after,
    // and recording is switched off at the end.
    UrlOpener::setRecording(true);
    UrlOpener::clearRecordedURLs();
    EXPECT_TRUE(UrlOpener::openURL(QUrl("tel://4006000000")));
    EXPECT_FALSE(UrlOpener::openURL(QUrl()));
    EXPECT_FALSE(UrlOpener::openURL(QUrl("no-scheme")));
    // The empty address and the one without a scheme were refused and left no trace in the list.
    EXPECT_EQ(UrlOpener::recordedURLs(), QList<QUrl>{QUrl("tel://4006000000")});
    UrlOpener::clearRecordedURLs();
    UrlOpener::setRecording(false);
}
} // namespace
