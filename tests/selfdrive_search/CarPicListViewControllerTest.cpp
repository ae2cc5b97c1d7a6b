/*
 * Runs the photo gallery of one car series against a loopback server and checks what it shows,
 * what it fetches and what it gives back on leaving. The photo replies are registered during
 * set-up, but the list reply must be routed before the gallery is pushed, because the push starts
 * the request. Replies arrive through the event loop, so the tests wait for a visible result, such
 * as the photo count, before they look at pages. The server's request counts then tell which
 * photos were fetched and how often. Alerts and the loading indicator are shared by the whole
 * process, so tear-down clears them for the next test.
 */
#include "selfdrive_search/CarPicListViewController.h"

#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/app/MVTAppDelegate.h"
#include "core/ui/IndicatorView.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewExt.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// The list has a path of its own, which lets photoRequests() subtract its requests from the total.
const QString kListPath = QStringLiteral("/database/api/series_pic.php");
// The position here is the page number, both in the routed list and in the checks of the title
// label. It also sets how many photos are routed: asking routeList() for a sixth would give it an
// empty title and an address with no reply behind it.
const QStringList kCarPicListViewControllerTitles = {QStringLiteral("外观 左前"), QStringLiteral("外观 正侧"),
    QStringLiteral("外观 正后"), QStringLiteral("内饰 中控"), QStringLiteral("内饰 座椅")};

// A photo of its own colour and number, so pictures show which page is which.
QByteArray photoPng(int n)
{
    // showsPhoto() recognises a loaded photo by this size alone, so the two have to change
    // together.
    QImage image(400, 300, QImage::Format_RGB32);
    // Hues lie 70 degrees apart: pages 0 to 4 get 0, 70, 140, 210 and 280. The modulo keeps larger
    // numbers within the range that fromHsv() accepts.
    image.fill(QColor::fromHsv((n * 70) % 360, 150, 220));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(120);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(n + 1));
    // The painter is ended before the image is encoded, so that no painter is still active on it
    // while it is read.
    painter.end();
    return TestSupport::pngData(image);
}

// The window, the navigation and the server are inherited, while the delegate is a member, so it
// is built after the base and destroyed before it. The helpers split the work: routeList()
// prepares the reply, open() pushes the gallery, and openWith() does both and waits for the list.
class CarPicListViewControllerTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    CarPicListViewControllerTest()
        : ServiceModelTest({"host.website"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Photos are routed whether or not a test lists them. Which ones are asked for depends on
        // the list reply and on the pages the gallery makes.
        for (int n = 0; n < kCarPicListViewControllerTitles.size(); ++n)
            server.route(photoPath(n), LoopbackResponse::text(photoPng(n)));
    }
    void TearDown() override
    {
        // More than one alert can be up, so this goes on until none is on top. It ends only if
        // each dismissal takes its alert away at once, hence no animation.
        while (UIAlertView* alert = UIAlertView::topAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        // A test may end in landscape, or stop there at a failed ASSERT, so the window is turned
        // back whatever happened.
        window.rotateToInterfaceOrientation(UIInterfaceOrientationPortrait);
        IndicatorView::stopShared();
        ServiceModelTest::TearDown();
    }

    static QString photoPath(int n) { return QStringLiteral("/photo/%1.png").arg(n); }
    // A list of the first `count` photos; other addresses can stand in for some.
    void routeList(int count, const QStringList& addresses = {})
    {
        // Addresses replace photos from the front: with two of them and a count of 3, pages 0 and
        // 1 get the given addresses and page 2 falls back to its photo on the server.
        QJsonArray photos;
        for (int n = 0; n < count; ++n) {
            photos.append(QJsonObject{{QStringLiteral("title"), kCarPicListViewControllerTitles.value(n)},
                {QStringLiteral("url"), addresses.value(n, server.url(photoPath(n)))}});
        }
        // A later route for the same path takes over from the earlier one, which lets a test
        // answer a second gallery differently from the first.
        server.route(kListPath,
            LoopbackResponse::json(
                QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), photos}})
                    .toJson(QJsonDocument::Compact)));
    }
    // The sid has to be set before the push, since the list request that the push sets off carries
    // it. Tests never delete the returned gallery: after it is popped it goes away by itself, so a
    // test that looks at it later holds it in a QPointer.
    CarPicListViewController* open(qint32 sid)
    {
        auto* gallery = new CarPicListViewController;
        gallery->setSid(sid);
        navigation->pushViewController(gallery, true);
        return gallery;
    }
    CarPicListViewController* openWith(int count)
    {
        routeList(count);
        CarPicListViewController* gallery = open(17);
        // Only the list is waited for; photos may still be on their way, and tests that look at
        // pictures wait again. EXPECT is used because an ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return gallery->picCount() == count; }));
        return gallery;
    }
    // Finds a page by its tag, the page number plus kPageTag, so the order in which pages were
    // added does not matter. The result is null for a page that has not been made yet, which tests
    // also use to tell whether it exists.
    static UIImageView* pageView(CarPicListViewController* gallery, int page)
    {
        for (QWidget* view : ViewExt::subviews(gallery->scrollContainer()->contentView())) {
            if (ViewExt::tag(view) == page + CarPicListViewController::kPageTag)
                return qobject_cast<UIImageView*>(view);
        }
        return nullptr;
    }
    static int pageViewCount(CarPicListViewController* gallery)
    {
        // Counts whatever the content view holds, so it equals the number of pages only while
        // nothing else is put in there.
        return static_cast<int>(ViewExt::subviews(gallery->scrollContainer()->contentView()).size());
    }
    // A finger's swipe from right to left across the photos.
    static void swipeLeft(CarPicListViewController* gallery)
    {
        UIScrollView* scroll = gallery->scrollContainer();
        const int y = scroll->height() / 2;
        // The finger travels 220 points, well over half of a 320 point page, so the scroll view
        // settles on the next page if there is one.
        TestSupport::swipe(scroll, QPoint(300, y), QPoint(80, y));
    }
    // Any request that is not for the list counts as a photo, so a fetch from an unexpected path
    // would show up here too.
    int photoRequests() const { return server.requestCount() - server.requestCount(kListPath); }
    // Tells that some photo is there, not which one. A missing view counts as no photo, so this
    // can be polled before the page is made.
    static bool showsPhoto(UIImageView* view) { return view && view->image().toImage().size() == QSize(400, 300); }
    static bool showsPlaceholder(UIImageView* view)
    {
        // Compares the pixels, since the page and this lookup need not share one image object.
        return view
            && view->image().toImage() == ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")).toImage();
    }

    // Holds the "Orientations" value that the gallery sets while it is open and removes on
    // leaving. Each test gets a delegate of its own, so no value carries over.
    MVTAppDelegate delegate;
};
} // namespace

// Two galleries are opened in turn: the first is held in its loading state and then gets a reply
// without photos, the second gets three photos and is checked in full.
TEST_F(CarPicListViewControllerTest, LoadsTheSeriesPhotosAndShowsTheFirstWithOneDotEach)
{
    LoopbackResponse slow = LoopbackResponse::json("{}");
    // Holding the reply back leaves time to see the bars, the indicator and its text before the
    // answer ends the loading state.
    slow.delayMs = 300;
    server.route(kListPath, slow);
    CarPicListViewController* gallery = open(2318);
    EXPECT_EQ(gallery->title(), QStringLiteral("车型图片"));
    EXPECT_EQ(gallery->currentLoadingIndex(), CarPicListViewController::kNoPage);
    EXPECT_TRUE(gallery->isShowingBars());
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在加载车型图片，请稍候..."));
    // Nothing to turn before the list is there.
    gallery->nextPage();
    gallery->previousPage();
    // The reply "{}" names no photos and so ends in an alert. Its appearance shows that the slow
    // request is over before the path is routed again.
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
    UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);

    gallery = openWith(3);
    // The last request is the one to read, since the first gallery asked the same path with 2318.
    EXPECT_EQ(server.requestsTo(kListPath).last().queryValue(QStringLiteral("sid")), QStringLiteral("17"));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    ASSERT_NE(gallery->pageControl(), nullptr);
    EXPECT_EQ(gallery->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(gallery->pageControl()->currentPage(), 0);
    UIScrollView* scroll = gallery->scrollContainer();
    EXPECT_EQ(scroll->contentSize(), QSizeF(3 * scroll->width(), scroll->height()));
    // The top edge of the dots lies 125 below the middle of the scroll view: with a scroll view at
    // 0 and 400 high, that is 325.
    EXPECT_EQ(gallery->pageControl()->geometry(), QRect(0, scroll->y() + scroll->height() / 2 + 125, 320, 20));
    EXPECT_EQ(gallery->currentLoadingIndex(), 0u);
    // Three photos are listed but only the first page is made; the others wait for a drag or a
    // button.
    EXPECT_EQ(pageViewCount(gallery), 1);
    UIImageView* first = pageView(gallery, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->geometry(), QRect(QPoint(0, 0), gallery->view()->size()));
    EXPECT_EQ(first->contentMode(), UIViewContentModeScaleAspectFit);
    EXPECT_EQ(gallery->titleLbl()->text(), kCarPicListViewControllerTitles[0]);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return showsPhoto(first); }));
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    TestSupport::savePicture(window.rootViewController()->view(), QStringLiteral("CarPicList"));
}

// A dropped connection is the one case with a title and the network message. Anything that did
// arrive but yields no photo, be it an error page, broken JSON or an empty list, gets the message
// that the series has no pictures.
TEST_F(CarPicListViewControllerTest, NoPhotoOrNoReplyIsSaidAndTheGalleryGoesBack)
{
    // The "refused" case does carry a photo, so it shows that a false success flag outweighs the
    // data beside it.
    const struct {
        const char* name;
        LoopbackResponse response;
        QString title;
        QString message;
    } cases[] = {
        {"dropped", LoopbackResponse::dropped(), QStringLiteral("抱歉，加载失败"),
            QStringLiteral("可能是当前的网络不稳定，请稍后再试。")},
        {"html", LoopbackResponse::text("<html>502</html>", 502), QString(),
            QStringLiteral("抱歉，暂未提供该车型的图片。")},
        {"truncated", LoopbackResponse::json(R"({"success":true,"data":[{"ti)"), QString(),
            QStringLiteral("抱歉，暂未提供该车型的图片。")},
        {"refused", LoopbackResponse::json(R"({"success":false,"data":[{"title":"a","url":"http://p/1"}]})"), QString(),
            QStringLiteral("抱歉，暂未提供该车型的图片。")},
        {"data null", LoopbackResponse::json(R"({"success":true,"data":null})"), QString(),
            QStringLiteral("抱歉，暂未提供该车型的图片。")},
        {"not a list", LoopbackResponse::json(R"({"success":true,"data":"none"})"), QString(),
            QStringLiteral("抱歉，暂未提供该车型的图片。")},
        {"empty", LoopbackResponse::json(R"({"success":true,"data":[]})"), QString(),
            QStringLiteral("抱歉，暂未提供该车型的图片。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(kListPath, c.response);
        // The gallery is destroyed after it is popped, and the last check of the loop waits for
        // this pointer to turn null; a plain pointer would be left dangling.
        QPointer<CarPicListViewController> gallery = open(3);
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        if (QString::fromLatin1(c.name) == QLatin1String("dropped"))
            TestSupport::savePicture(window.rootViewController()->view(), QStringLiteral("CarPicList-Failed"));
        alert->tapButtonAtIndex(0);
        // The pop is seen at once, but the gallery is deleted later from the event loop, so only
        // the deletion needs a wait.
        EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().first());
        EXPECT_TRUE(TestSupport::waitUntil([&] { return gallery.isNull(); }));
    }
}

// With one photo the content is a single page wide, so the swipe has nowhere to go and the
// look-ahead finds no further page to make.
TEST_F(CarPicListViewControllerTest, OnePhotoMakesOneDotAndADragLoadsNothingMore)
{
    CarPicListViewController* gallery = openWith(1);
    EXPECT_EQ(gallery->pageControl()->numberOfPages(), 1);
    swipeLeft(gallery);
    EXPECT_EQ(pageViewCount(gallery), 1);
    EXPECT_EQ(gallery->currentLoadingIndex(), 0u);
    EXPECT_EQ(gallery->pageControl()->currentPage(), 0);
}

TEST_F(CarPicListViewControllerTest, ADragLoadsTheNextTwoPagesOnceAndTheSettledPageIsShown)
{
    CarPicListViewController* gallery = openWith(5);
    // The first page's request has to be counted before the swipe, so that the totals below start
    // from a known state.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return photoRequests() == 1; }));
    swipeLeft(gallery);
    EXPECT_EQ(gallery->scrollContainer()->contentOffset().x(), gallery->view()->width());
    EXPECT_EQ(gallery->pageControl()->currentPage(), 1);
    EXPECT_EQ(gallery->titleLbl()->text(), kCarPicListViewControllerTitles[1]);
    // This is the furthest page loaded, not the page shown: the drag began on page 0 and made
    // pages 1 and 2, while page 1 is now on screen.
    EXPECT_EQ(gallery->currentLoadingIndex(), 2u);
    EXPECT_EQ(pageViewCount(gallery), 3);
    ASSERT_NE(pageView(gallery, 2), nullptr);
    EXPECT_EQ(pageView(gallery, 2)->geometry().x(), 2 * gallery->view()->width());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return showsPhoto(pageView(gallery, 2)); }));

    // From page 1 only page 3 is new; page 2 is not made or fetched again.
    swipeLeft(gallery);
    EXPECT_EQ(gallery->pageControl()->currentPage(), 2);
    EXPECT_EQ(pageViewCount(gallery), 4);
    // The counts are read only after the barrier, so that a repeated request still under way is
    // not missed.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(photoPath(1)), 1);
    EXPECT_EQ(server.requestCount(photoPath(2)), 1);
    // Pages 0 to 3 were fetched once each; page 4 stays unasked until a drag starts from page 2.
    EXPECT_EQ(photoRequests(), 4);
    TestSupport::savePicture(window.rootViewController()->view(), QStringLiteral("CarPicList-Page3"));
}

TEST_F(CarPicListViewControllerTest, PagesAreCountedByWholeWidths)
{
    CarPicListViewController* gallery = openWith(3);
    const double width = gallery->view()->width();
    gallery->scrollContainer()->setContentOffset(QPointF(1.5 * width, 0));
    // One and a half widths is still page 1, and so is one point short of page 2: with a width of
    // 320, 639 / 320 is cut down to 1, not rounded to 2. The empty point passed in has no effect
    // on the result; the page comes from the scroll view's own offset.
    EXPECT_EQ(gallery->pageForContentOffset(QPointF()), 1);
    gallery->scrollContainer()->setContentOffset(QPointF(2 * width - 1, 0));
    EXPECT_EQ(gallery->pageForContentOffset(QPointF()), 1);
    EXPECT_EQ(gallery->contentOffsetForPage(2), QPointF(2 * width, 0));
}

// Both ends are tried: going back from page 0 and going on from the last page leave the offset,
// the dots and the title where they are.
TEST_F(CarPicListViewControllerTest, NextAndPreviousMoveOnePageWithinThePhotos)
{
    CarPicListViewController* gallery = openWith(3);
    const double width = gallery->view()->width();
    QTest::mouseClick(gallery->previousButton(), Qt::LeftButton);
    EXPECT_EQ(gallery->scrollContainer()->contentOffset().x(), 0);
    EXPECT_EQ(gallery->pageControl()->currentPage(), 0);

    QTest::mouseClick(gallery->nextButton(), Qt::LeftButton);
    EXPECT_EQ(gallery->scrollContainer()->contentOffset().x(), width);
    EXPECT_EQ(gallery->pageControl()->currentPage(), 1);
    EXPECT_EQ(gallery->titleLbl()->text(), kCarPicListViewControllerTitles[1]);
    // A button makes the page it turns to, with no drag before it.
    EXPECT_NE(pageView(gallery, 1), nullptr);
    gallery->nextPage();
    // The first of these two calls reaches page 2, the last one, and the second has to be ignored;
    // otherwise the offset would be three widths.
    gallery->nextPage();
    EXPECT_EQ(gallery->scrollContainer()->contentOffset().x(), 2 * width);
    EXPECT_EQ(gallery->pageControl()->currentPage(), 2);
    EXPECT_EQ(gallery->titleLbl()->text(), kCarPicListViewControllerTitles[2]);
    gallery->previousPage();
    EXPECT_EQ(gallery->pageControl()->currentPage(), 1);
    EXPECT_EQ(gallery->scrollContainer()->contentOffset().x(), width);
}

TEST_F(CarPicListViewControllerTest, ATapHidesAndShowsBothBars)
{
    CarPicListViewController* gallery = openWith(2);
    UINavigationBar* bar = navigation->navigationBar();
    QTest::mouseClick(gallery->scrollContainer(), Qt::LeftButton, {}, QPoint(160, 150));
    EXPECT_FALSE(gallery->isShowingBars());
    // The bars are hidden through their alpha and not by removing them, so the checks read alpha
    // and not the hidden flag.
    EXPECT_EQ(ViewExt::alpha(bar), 0.0);
    EXPECT_EQ(ViewExt::alpha(gallery->toolBar()), 0.0);
    TestSupport::savePicture(window.rootViewController()->view(), QStringLiteral("CarPicList-NoBars"));
    QTest::mouseClick(gallery->scrollContainer(), Qt::LeftButton, {}, QPoint(160, 150));
    EXPECT_TRUE(gallery->isShowingBars());
    EXPECT_EQ(ViewExt::alpha(bar), 1.0);

    // The screen below gets its bar back, whichever way it was left.
    gallery->viewDidTap();
    // The tap just before has hidden the bars again, so leaving starts from an alpha of 0. Without
    // it the final check would hold even if backView() restored nothing.
    gallery->backView();
    EXPECT_EQ(ViewExt::alpha(bar), 1.0);
}

TEST_F(CarPicListViewControllerTest, PhotosOnlyFromWebAddresses)
{
    // Pages 0 and 1 get a file and an ftp address, and page 2 keeps its photo on the server, so
    // one page is left that can load.
    routeList(3, {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/1.jpg")});
    CarPicListViewController* gallery = open(9);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return gallery->picCount() == 3; }));
    gallery->nextPage();
    gallery->nextPage();
    // Waiting for the one photo that does load gives the other two pages time to change as well,
    // before they are checked for the placeholder.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return showsPhoto(pageView(gallery, 2)); }));
    EXPECT_TRUE(showsPlaceholder(pageView(gallery, 0)));
    EXPECT_TRUE(showsPlaceholder(pageView(gallery, 1)));
    EXPECT_EQ(photoRequests(), 1);
}

TEST_F(CarPicListViewControllerTest, TurningKeepsThePageShownAndTheBarsFollowTheOrientation)
{
    CarPicListViewController* gallery = openWith(4);
    EXPECT_EQ(delegate.objectForKey(QStringLiteral("Orientations")).toUInt(), 26u);
    swipeLeft(gallery);
    ASSERT_EQ(gallery->pageControl()->currentPage(), 1);
    ASSERT_EQ(gallery->currentLoadingIndex(), 2u);

    const bool tall = UIScreen::mainScreen()->isTallScreen();
    // The result tells whether the turn was allowed; while the gallery is open, landscape is.
    ASSERT_TRUE(window.rotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
    UIScrollView* scroll = gallery->scrollContainer();
    EXPECT_FALSE(gallery->isRotating());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The scroll view takes fixed bounds from rotationBounds(), whereas the gallery's view takes
    // the size of the window, so the two are checked apart.
    EXPECT_EQ(scroll->size(), CarPicListViewController::rotationBounds(UIInterfaceOrientationLandscapeLeft, tall));
    EXPECT_EQ(gallery->view()->size(), window.size());
    EXPECT_EQ(scroll->contentSize(), QSizeF(4 * scroll->width(), scroll->height()));
    // The offset has to be worked out anew for the new width: page 1 lies at 320 in portrait but
    // at 568 on a tall screen in landscape. Keeping the old offset would leave the view between
    // two pages.
    EXPECT_EQ(scroll->contentOffset(), QPointF(gallery->view()->width(), 0));
    EXPECT_EQ(gallery->pageControl()->currentPage(), 1);
    EXPECT_EQ(gallery->titleLbl()->text(), kCarPicListViewControllerTitles[1]);
    // After a turn it is the centre of the dots that lies 125 below the middle, whereas on opening
    // it was their top edge.
    EXPECT_EQ(ViewExt::center(gallery->pageControl()), ViewExt::center(scroll) + QPointF(0, 125));
    EXPECT_EQ(pageView(gallery, 1)->geometry(), QRect(scroll->width(), 0, scroll->width(), scroll->height()));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return showsPhoto(pageView(gallery, 1)); }));
    TestSupport::savePicture(window.rootViewController()->view(), QStringLiteral("CarPicList-Landscape"));

    // The key shortcut turns the window as well; from this landscape it leads back to portrait.
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(window.interfaceOrientation(), UIInterfaceOrientationPortrait);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(scroll->size(), CarPicListViewController::rotationBounds(UIInterfaceOrientationPortrait, tall));
    EXPECT_EQ(scroll->contentOffset(), QPointF(gallery->view()->width(), 0));
    EXPECT_EQ(gallery->pageControl()->currentPage(), 1);
    TestSupport::savePicture(window.rootViewController()->view(), QStringLiteral("CarPicList-BackToPortrait"));
}

// The orientation chooses the portrait or the landscape size and the flag chooses the screen:
// landscape on the shorter screen, for example, gives 480 by 450. The bounds are static, so no
// gallery is opened.
TEST_F(CarPicListViewControllerTest, RotationBoundsOfBothScreens)
{
    EXPECT_EQ(CarPicListViewController::rotationBounds(UIInterfaceOrientationPortrait, true), QSizeF(320, 568));
    EXPECT_EQ(
        CarPicListViewController::rotationBounds(UIInterfaceOrientationPortraitUpsideDown, true), QSizeF(320, 568));
    EXPECT_EQ(CarPicListViewController::rotationBounds(UIInterfaceOrientationLandscapeLeft, true), QSizeF(568, 500));
    EXPECT_EQ(CarPicListViewController::rotationBounds(UIInterfaceOrientationLandscapeRight, true), QSizeF(568, 500));
    EXPECT_EQ(CarPicListViewController::rotationBounds(UIInterfaceOrientationPortrait, false), QSizeF(320, 460));
    EXPECT_EQ(CarPicListViewController::rotationBounds(UIInterfaceOrientationLandscapeRight, false), QSizeF(480, 450));
}

TEST_F(CarPicListViewControllerTest, WhileTurningDragsLoadNothingAndTheIndicatorStays)
{
    CarPicListViewController* gallery = openWith(5);
    // The turn's callbacks are called by hand, which holds the gallery between the start and the
    // end of a turn, a state that a real turn passes through too quickly to check.
    gallery->willRotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft, 0.3);
    EXPECT_TRUE(gallery->isRotating());
    UIScrollView* scroll = gallery->scrollContainer();
    // The offset is moved to page 2 as a new layout might do it. If the scroll callbacks were
    // obeyed now, pages would be made and the dots would jump.
    scroll->setContentOffset(QPointF(2 * gallery->view()->width(), 0));
    gallery->scrollViewWillBeginDragging(scroll);
    gallery->scrollViewDidEndDecelerating(scroll);
    EXPECT_EQ(pageViewCount(gallery), 1);
    EXPECT_EQ(gallery->pageControl()->currentPage(), 0);
    gallery->didRotateFromInterfaceOrientation(UIInterfaceOrientationPortrait);
    EXPECT_FALSE(gallery->isRotating());
    EXPECT_EQ(gallery->pageControl()->currentPage(), 0);
}

TEST_F(CarPicListViewControllerTest, LeavingInLandscapeGivesBackPortraitAndTheBar)
{
    CarPicListViewController* gallery = openWith(2);
    ASSERT_TRUE(window.rotateToInterfaceOrientation(UIInterfaceOrientationLandscapeRight));
    gallery->backView();
    // The entry is removed and not merely changed; with it gone, the window refuses landscape
    // again, as the last check shows.
    EXPECT_FALSE(delegate.container().contains(QStringLiteral("Orientations")));
    EXPECT_EQ(window.interfaceOrientation(), UIInterfaceOrientationPortrait);
    EXPECT_EQ(window.size(), UIScreen::mainScreen()->size().toSize());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // Portrait only again.
    EXPECT_FALSE(window.rotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
}

TEST_F(CarPicListViewControllerTest, AReplyAfterTheGalleryClosedReachesNothing)
{
    // An empty list would normally raise an alert, so a reply that still reached the closed
    // gallery could not go unnoticed.
    LoopbackResponse late = LoopbackResponse::json(R"({"success":true,"data":[]})");
    late.delayMs = 300;
    server.route(kListPath, late);
    QPointer<CarPicListViewController> gallery = open(4);
    // The request must have reached the server before the gallery closes, or there would be no
    // late reply to test.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kListPath) == 1; }));
    gallery->backView();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return gallery.isNull(); }));
    // The reply is still held back at this point, so it is leaving that stops the indicator.
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    // 500 ms outlasts the 300 ms delay, so the reply has come by the time the alert is looked for.
    TestSupport::spin(500);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

TEST_F(CarPicListViewControllerTest, AGalleryMadeWithoutPhotosShowsNoPage)
{
    // This gallery is never pushed, so no navigation takes charge of it and the test has to own
    // it.
    std::unique_ptr<CarPicListViewController> plain(CarPicListViewController::initWithImages({}));
    EXPECT_EQ(plain->currentLoadingIndex(), CarPicListViewController::kNoPage);
    EXPECT_TRUE(plain->isShowingBars());
    EXPECT_EQ(plain->picCount(), 0);
}
