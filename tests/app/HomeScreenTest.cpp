/*
 * Runs the home screen against a loopback server and checks what a user would see: the turning
 * picture strip, the entry buttons, the side menu and the pages they open. The fixture's open()
 * routes the replies, builds window, side panel, navigation stack and home controller in that
 * order, and waits for the reply. The tests then fire the timer, send mouse events or call launch
 * methods, and read the result from the top of the stack. Screen height and notice address have to
 * be set before open(), because the layout and the marker are checked as it leaves them.
 */
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/MyMovantaV2Controller.h"
#include "app/AppFlows.h"
#include "app/HomeInterfaceFile.h"
#include "app/HomeViewController.h"
#include "app/MoreCell.h"
#include "app/MoreViewController.h"
#include "core/app/MVTAppDelegate.h"
#include "core/flow/FlowRouter.h"
#include "core/promotion/AdvertisingWebViewController.h"
#include "core/promotion/models/HomeAdvertisingModel.h"
#include "platform/base/AppConfig.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Used both to route the reply and to count requests, so the two cannot drift apart.
const QString kHomeScreenPath = QStringLiteral("/Interface/AdPictureForMobile.php");

// Paints a banner at 640 by 200, twice the 320 by 100 page that the carousel tests expect, with a
// diagonal colour wash behind the headline.
QByteArray bannerPng(const QString& headline, const QColor& from, const QColor& to)
{
    QImage image(640, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient wash(0, 0, 640, 200);
    wash.setColorAt(0, from);
    wash.setColorAt(1, to);
    painter.fillRect(image.rect(), wash);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(40, 30, 560, 80), Qt::AlignLeft | Qt::AlignVCenter, headline);
    // Painting has to be finished before the image is read for encoding.
    painter.end();
    return TestSupport::pngData(image);
}

// The pointers are filled by open(), or by a test that builds its own stack. The fixture deletes
// the window alone, so a test that opens twice must delete the first window itself, or its pointer
// is overwritten and lost.
class HomeScreenTest : public ServiceModelTest<>
{
protected:
    HomeScreenTest()
        : ServiceModelTest({"host.interface", "host.overseas"})
    {
    }
    // Tests read offsets and the top controller straight after a call, which relies on animations
    // being off. The flows are registered anew here because TearDown clears the router.
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        UIAnimationSettings::setAnimationsEnabled(false);
        AppFlows::registerAll();
        UrlOpener::setRecording(true);
        UrlOpener::clearRecordedURLs();
    }
    // The window goes first, while the flows, the image cache and the base fixture are still there
    // for its controllers. The rest undoes process-wide settings, so that no picture, flow or
    // recorded address reaches the next test.
    void TearDown() override
    {
        delete window;
        FlowRouter::shared().clear();
        UrlOpener::clearRecordedURLs();
        UrlOpener::setRecording(false);
        WebImageCache::sharedCache()->clearMemory();
        WebImageCache::sharedCache()->clearDisk();
        // The bar background is set on the class, not on one bar, so it would outlive the deleted
        // window; an empty pixmap takes it away.
        UINavigationBar::setBackgroundImage(QPixmap());
        UIAnimationSettings::setAnimationsEnabled(true);
        ServiceModelTest::TearDown();
    }

    // Serves that many pictures, shows the home screen in its container and waits for the reply.
    void open(int pictures)
    {
        static const QStringList headlines
            = {QStringLiteral("首单立减50元"), QStringLiteral("接机服务8折起"), QStringLiteral("境外租车 全球门店")};
        static const QList<QColor> colours = {QColor(255, 122, 36), QColor(38, 132, 222), QColor(26, 170, 140)};
        QJsonArray list;
        // Headlines and colours repeat after three, while the image and link paths keep the plain
        // index: picture 3 would have the first headline but load /ad/3.png and open /page/3.html.
        for (int i = 0; i < pictures; ++i) {
            const QString image = QStringLiteral("/ad/%1.png").arg(i);
            server.route(image,
                LoopbackResponse{
                    200, bannerPng(headlines.value(i % 3), colours.value(i % 3), colours.value(i % 3).darker(140))});
            list.append(QJsonObject{{"title", headlines.value(i % 3)}, {"picURL", server.url(image)},
                {"linkURL", server.url(QStringLiteral("/page/%1.html").arg(i))}});
        }
        // The list is routed before the controller exists, since showing the home screen sends the
        // request at once.
        server.route(kHomeScreenPath,
            LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", true}, {"data", list}}).toJson()));
        home = new HomeViewController;
        navigation = new UINavigationController(home);
        container = new SidePanelController;
        container->setCenterPanel(navigation);
        window = new UIWindow;
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        // An empty list leaves isLoadPic() false for good, so that case waits for the request to
        // arrive instead. A failed assertion here ends open() but not the calling test, which runs
        // on with the failure recorded.
        if (pictures > 0) {
            ASSERT_TRUE(TestSupport::waitUntil([&] { return home->isLoadPic(); }));
        } else {
            ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kHomeScreenPath) == 1; }));
            // The server counts a request before the app has dealt with the answer, so the event
            // loop gets another 100 ms to handle the empty list.
            TestSupport::spin(100);
        }
    }

    UIScrollView* carousel() const { return home->scrollPicView(); }
    // Tells whether the view for a picture has been created yet, by looking up its tag: picture 1
    // carries kPictureTagBase + 1. Pictures are added as their page comes near, not all at the
    // start.
    bool placed(int index) const
    {
        return ViewExt::viewWithTag(carousel()->contentView(), HomeViewController::kPictureTagBase + index);
    }
    UIViewController* top() const { return navigation->topViewController(); }
    // Popping makes home appear again, with the effects of that: the timer restarts, and the
    // pictures are requested again if none were loaded. Tests use it for these effects as well as
    // for going back.
    void backHome()
    {
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_EQ(top(), home);
    }
    // The notice marker of the interface file.
    QWidget* marker() const
    {
        // The label is found by its text, so changing that character in the interface would make
        // this return null; callers assert on the pointer first.
        for (UILabel* label : home->view()->findChildren<UILabel*>()) {
            if (label->text() == QString::fromUtf8("新"))
                return label;
        }
        return nullptr;
    }
    // Null when the right panel is missing or is some other controller.
    MoreViewController* menu() const { return qobject_cast<MoreViewController*>(container->rightPanel()); }

    UIWindow* window = nullptr;
    // Stays null in the failed-reply test, which puts the navigation controller straight into the
    // window.
    SidePanelController* container = nullptr;
    UINavigationController* navigation = nullptr;
    HomeViewController* home = nullptr;
};

TEST_F(HomeScreenTest, ThreePicturesTurnEveryFiveSecondsAndWrapToTheFirst)
{
    open(3);
    EXPECT_EQ(home->advertisingPicCount(), 3);
    // Three pages of 320 make 960. The dots below start 70 down and are 20 high, so they end 10
    // above the lower edge of the 100 high strip.
    EXPECT_EQ(carousel()->contentSize(), QSizeF(960, 100));
    ASSERT_NE(home->pageControl(), nullptr);
    EXPECT_EQ(home->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(ViewExt::frame(home->pageControl()), QRectF(0, ViewExt::y(carousel()) + 70, 320, 20));
    EXPECT_TRUE(home->carouselTimer().isActive());
    EXPECT_EQ(home->carouselTimer().interval(), 5000);
    // At rest on the first page, the second picture has not been created.
    EXPECT_TRUE(placed(0));
    EXPECT_FALSE(placed(1));

    // The handler is called directly, so nobody waits 15 seconds. The offsets are 320, 640 and
    // then 0, which gives pages 1, 2 and 0 when divided by the page width.
    const int expected[] = {320, 640, 0};
    for (int tick = 0; tick < 3; ++tick) {
        home->carouselTimerFired();
        EXPECT_EQ(carousel()->contentOffset().x(), expected[tick]) << tick;
        EXPECT_EQ(home->currentPage(), expected[tick] / 320);
        EXPECT_EQ(home->pageControl()->currentPage(), expected[tick] / 320);
    }
    EXPECT_TRUE(placed(1));
    EXPECT_TRUE(placed(2));
    // Back on the first page there are still three image views, so wrapping reuses the existing
    // one and adds no duplicate.
    EXPECT_EQ(carousel()->contentView()->findChildren<UIImageView*>().size(), 3);
}

TEST_F(HomeScreenTest, OnePictureStaysWithoutDotsAndNoPictureLeavesTheCarouselEmpty)
{
    open(1);
    EXPECT_EQ(home->pageControl(), nullptr);
    EXPECT_EQ(carousel()->contentSize(), QSizeF(320, 100));
    // With a single page the next page is the same one, so a tick must not move the strip.
    home->carouselTimerFired();
    EXPECT_EQ(carousel()->contentOffset().x(), 0);
    EXPECT_EQ(home->currentPage(), 0);
    // The second open() overwrites the pointer, so the first window has to go now. Setting null
    // keeps TearDown from deleting it twice should open() stop early.
    delete window;
    window = nullptr;

    open(0);
    // A successful but empty reply does not count as loaded, and that is why the next appearance
    // sends another request.
    EXPECT_FALSE(home->isLoadPic());
    EXPECT_EQ(home->pageControl(), nullptr);
    home->carouselTimerFired();
    EXPECT_EQ(carousel()->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(carousel()->contentView()->findChildren<UIImageView*>().isEmpty());
    // The next appearance asks again.
    home->launchDaijia();
    backHome();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kHomeScreenPath) == 2; }));
}

TEST_F(HomeScreenTest, AFailedReplyLeavesNoCarouselAndIsAskedAgain)
{
    // open() cannot be used here, as it would route a good reply and wait for it. A dropped
    // connection shows up as result code -1.
    server.route(kHomeScreenPath, LoopbackResponse::dropped());
    home = new HomeViewController;
    navigation = new UINavigationController(home);
    window = new UIWindow;
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return home->homeAdvertisingPic() && home->homeAdvertisingPic()->resultCode() == -1; }));
    EXPECT_FALSE(home->isLoadPic());
    EXPECT_EQ(home->advertisingPicCount(), 0);
    EXPECT_TRUE(home->scrollPicView()->contentView()->findChildren<UIImageView*>().isEmpty());
    // Comparing with the count taken here keeps the check free of how many requests went out
    // before.
    const int asked = server.requestCount(kHomeScreenPath);
    home->launchSetting();
    navigation->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kHomeScreenPath) > asked; }));
}

TEST_F(HomeScreenTest, ADragPlacesTheNextPictureAndTheRestingPageRestartsTheTimer)
{
    open(3);
    // The pointer travels 200 of the 320 wide page in steps of 10, from 300 to 100, and the strip
    // then comes to rest on page 1.
    QTest::mousePress(carousel(), Qt::LeftButton, {}, QPoint(300, 50));
    for (int x = 290; x >= 100; x -= 10)
        QTest::mouseMove(carousel(), QPoint(x, 50));
    // Checked before the release: the next picture has to be there while the drag is still
    // uncovering it.
    EXPECT_TRUE(placed(1));
    QTest::mouseRelease(carousel(), Qt::LeftButton, {}, QPoint(100, 50));
    // The offset and the page are final only when the strip has stopped moving after the release.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !carousel()->isDecelerating(); }));
    EXPECT_EQ(carousel()->contentOffset().x(), 320);
    EXPECT_EQ(home->currentPage(), 1);
    EXPECT_EQ(home->pageControl()->currentPage(), 1);
    EXPECT_TRUE(home->carouselTimer().isActive());
}

TEST_F(HomeScreenTest, TappingTheSecondPictureOpensItsOwnPage)
{
    open(3);
    // One tick brings page 1 into view, so a click in the middle of the strip must open the link
    // of picture 1 and not of picture 0.
    home->carouselTimerFired();
    QTest::mouseClick(carousel(), Qt::LeftButton, {}, QPoint(160, 50));
    auto* page = qobject_cast<AdvertisingWebViewController*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->strUrl(), server.url("/page/1.html"));
    EXPECT_EQ(page->webTitle(), QString::fromUtf8("接机服务8折起"));
    EXPECT_EQ(page->title(), QString::fromUtf8("接机服务8折起"));
}

TEST_F(HomeScreenTest, TheBarIsHiddenAndTheTimerRunsOnlyWhileHomeIsShown)
{
    open(3);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(navigation->navigationBar()->isTranslucent());
    home->launchWedding();
    EXPECT_FALSE(home->carouselTimer().isActive());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    backHome();
    EXPECT_TRUE(home->carouselTimer().isActive());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // Pictures were loaded the first time, so coming back sends no second request, unlike after an
    // empty or failed reply.
    EXPECT_EQ(server.requestCount(kHomeScreenPath), 1);
}

TEST_F(HomeScreenTest, EveryEntryOpensItsScreen)
{
    open(0);
    QWidget* page = home->view();
    QWidget* bar = ViewExt::viewWithTag(page, HomeInterfaceFile::kAccountBarTag);
    ASSERT_NE(bar, nullptr);
    // Direct children only, so that buttons nested deeper are not counted. Their order matters:
    // the first is the account half, the second the settings half.
    const QList<UIButton*> halves = bar->findChildren<UIButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(halves.size(), 2);
    const struct {
        QWidget* button;
        const char* title;
        const char* className;
    } entries[] = {
        {ViewExt::viewWithTag(page, HomeInterfaceFile::kSelfDriveTag), "国内租车", "InquireIViewController"},
        {ViewExt::viewWithTag(page, HomeInterfaceFile::kWorldRentalTag), "国际租车", "InquireOViewController"},
        {ViewExt::viewWithTag(page, HomeInterfaceFile::kJiejiTag), "接机", "AirportViewController"},
        {ViewExt::viewWithTag(page, HomeInterfaceFile::kSongjiTag), "送机", "UnderAirportViewController"},
        {ViewExt::viewWithTag(page, HomeInterfaceFile::kDaijiaTag), "代驾日租", "DailyChauffeurListViewController"},
        {ViewExt::viewWithTag(page, HomeInterfaceFile::kWeddingTag), "婚庆", "WeddingViewController"},
        {halves[0], "我的Movanta", "MyMovantaV2Controller"},
        {halves[1], "偏好设置", "PreferenceViewController"},
    };
    // The buttons are looked up once before the loop and stay valid, because home is the root of
    // the stack and is never popped. Real clicks are sent, so a covered or unconnected button
    // fails here.
    for (const auto& entry : entries) {
        ASSERT_NE(entry.button, nullptr) << entry.title;
        QTest::mouseClick(entry.button, Qt::LeftButton, {}, entry.button->rect().center());
        ASSERT_NE(top(), home) << entry.title;
        // The meta object gives the exact class name, so a subclass would not pass as its parent.
        EXPECT_STREQ(top()->metaObject()->className(), entry.className);
        EXPECT_EQ(top()->title(), QString::fromUtf8(entry.title));
        backHome();
    }
    // The pick-up form is made with its own interface file's name.
    home->launchJieji();
    EXPECT_EQ(top()->nibName(), "AirportViewController");
    backHome();
    // No notice address: the account home gets none and the marker stays hidden.
    home->launchMyOrders();
    EXPECT_TRUE(qobject_cast<MyMovantaV2Controller*>(top())->webUrl().isNull());
    ASSERT_NE(marker(), nullptr);
    EXPECT_TRUE(ViewExt::isHidden(marker()));
}

TEST_F(HomeScreenTest, TheTallScreenMovesTheTaggedViewsDown)
{
    open(0);
    QWidget* page = home->view();
    EXPECT_EQ(ViewExt::height(page), 568);
    // On the 568 high screen the tagged views sit 50 lower, the first at 204 instead of 154, while
    // the carousel is expected at 44.
    EXPECT_EQ(ViewExt::y(ViewExt::viewWithTag(page, HomeInterfaceFile::kSelfDriveTag)), 154 + 50);
    EXPECT_EQ(ViewExt::y(ViewExt::viewWithTag(page, HomeInterfaceFile::kAccountBarTag)), 154 + 228 + 50);
    EXPECT_EQ(ViewExt::y(carousel()), 44);
}

TEST_F(HomeScreenTest, TheShortScreenKeepsItsOwnLayout)
{
    // The height must be set before open() builds the window and lays out the page.
    AppConfig::setOverride("screen.height", "480");
    open(3);
    QWidget* page = home->view();
    EXPECT_EQ(ViewExt::height(page), 480);
    EXPECT_EQ(ViewExt::y(ViewExt::viewWithTag(page, HomeInterfaceFile::kSelfDriveTag)), 154);
    // Here 432 is the bottom edge of the account bar; on the tall screen the same sum is its top
    // edge.
    EXPECT_EQ(ViewExt::maxY(ViewExt::viewWithTag(page, HomeInterfaceFile::kAccountBarTag)), 154 + 228 + 50);
    // The list can be in while an image is still on its way, so the saved picture waits for the
    // first download to end.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return !WebImageCache::sharedCache()->isDownloading(server.url("/ad/0.png")); }));
    TestSupport::savePicture(window, "home_screen_480");
}

TEST_F(HomeScreenTest, TheNoticeAddressShowsTheMarkerAndReachesTheAccountHome)
{
    MVTAppDelegate delegate;
    // Stored before open(), since the marker is checked right after the screen appears.
    delegate.setObjectForKey(QStringLiteral("http://stat/notice.html"), "kMVTGetVersionModelNotifyURLString");
    open(0);
    ASSERT_NE(marker(), nullptr);
    EXPECT_FALSE(ViewExt::isHidden(marker()));
    home->launchMyOrders();
    auto* account = qobject_cast<MyMovantaV2Controller*>(top());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->webUrl(), "http://stat/notice.html");
}

TEST_F(HomeScreenTest, TheMenuOpensAndClosesAndEachRowOpensItsScreen)
{
    open(0);
    // The panel is found from home although the navigation controller stands between them.
    EXPECT_EQ(home->sidePanelController(), container);
    home->launchMore();
    EXPECT_EQ(container->state(), SidePanelController::RightVisible);
    ASSERT_NE(menu(), nullptr);
    // launchMore() toggles: the first call opens the menu and the second closes it.
    home->launchMore();
    EXPECT_EQ(container->state(), SidePanelController::CenterVisible);

    // The bar buttons that a stack with a visible bar may use open the same menu.
    home->initRightBarButtonItem();
    auto* barButton = qobject_cast<UIButton*>(home->navigationItem()->rightBarButtonItem()->customView());
    ASSERT_NE(barButton, nullptr);
    EXPECT_EQ(barButton->size(), QSize(40, 20));
    // The bar is hidden on home, so the button's action is sent directly instead of a click.
    barButton->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(container->state(), SidePanelController::RightVisible);
    // Closes the menu again; otherwise the first toggle in the loop below would close it instead
    // of opening it.
    home->launchMore();

    const struct {
        const char* title;
        const char* className;
    } rows[] = {
        {"意见反馈", "InteractViewController"},
        {"关于我们", "AboutViewController"},
        {"精品软件推荐", "WebViewController"},
        {"国际租车合作公司", "CooperationCompanyViewController"},
    };
    for (int row = 0; row < 4; ++row) {
        home->launchMore();
        UITableView* table = menu()->tableView();
        // Rows are 50 high, so row 2 is clicked at 2 * 50 + 25 = 125, its middle. The fifth row
        // has a test of its own because it pushes no screen.
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(100, row * 50 + 25));
        EXPECT_EQ(container->state(), SidePanelController::CenterVisible) << row;
        // The selection must be gone, or the row would still be marked when the menu opens again.
        EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
        ASSERT_NE(top(), home) << row;
        EXPECT_STREQ(top()->metaObject()->className(), rows[row].className);
        EXPECT_EQ(top()->title(), QString::fromUtf8(rows[row].title));
        if (row == 2) {
            EXPECT_EQ(
                qobject_cast<WebViewController*>(top())->strUrl(), AppConfig::host("statistics") + "/parners_ios.htm");
        }
        backHome();
    }
}

TEST_F(HomeScreenTest, TheRatingRowOpensTheStorePageOutsideAndLeavesTheMenuOpen)
{
    open(0);
    home->launchMore();
    UITableView* table = menu()->tableView();
    // Row 4 has its middle at 225. The address is handed to the opener and nothing is pushed, so
    // home stays on top.
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(100, 4 * 50 + 25));
    EXPECT_EQ(UrlOpener::recordedURLs(), QList<QUrl>{QUrl("http://www.movanta.cn/app/review")});
    EXPECT_EQ(container->state(), SidePanelController::RightVisible);
    EXPECT_EQ(top(), home);
}

TEST_F(HomeScreenTest, TheMenuLooksAsDrawn)
{
    open(0);
    home->launchMore();
    UITableView* table = menu()->tableView();
    // The panel leaves 70 free on the left: 70 + 250 fills the 320 wide screen.
    EXPECT_EQ(ViewExt::frame(table), QRectF(70, 0, 250, 568));
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}).height(), 50);
    EXPECT_EQ(table->backgroundColor(), QColor(53, 55, 60));
    EXPECT_EQ(table->separatorColor(), QColor(46, 46, 46));
    const QStringList texts
        = {"意见反馈", "关于我们", "精品软件推荐", "国际租车合作公司", "去给我们打打气，评价一下吧"};
    for (int row = 0; row < 5; ++row) {
        auto* cell = qobject_cast<MoreCell*>(table->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->reuseIdentifier(), "Cell");
        EXPECT_EQ(cell->textLabel()->text(), texts[row]);
        EXPECT_EQ(cell->textLabel()->textColor(), QColor(182, 182, 182));
        // Each cell needs the panel's inset, because it places its accessory by it.
        EXPECT_EQ(cell->sideInset(), container->sideInset());
    }
    // Shown again, the table keeps its place.
    container->showCenterPanelAnimated(false);
    container->showRightPanelAnimated(false);
    EXPECT_EQ(ViewExt::frame(table), QRectF(70, 0, 250, 568));
}

TEST_F(HomeScreenTest, PicturesOfTheHomeScreenAndTheOpenMenu)
{
    MVTAppDelegate delegate;
    // The notice address is set so that the marker appears in the saved picture too.
    delegate.setObjectForKey(QStringLiteral("http://stat/notice.html"), "kMVTGetVersionModelNotifyURLString");
    open(3);
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return !WebImageCache::sharedCache()->isDownloading(server.url("/ad/0.png")); }));
    TestSupport::spin(50);
    TestSupport::savePicture(window, "home_screen");
    home->launchMore();
    TestSupport::savePicture(window, "home_side_menu");
}

TEST(MoreCellTest, TheAccessoryStandsAtTheRightEdgeInsideTheInset)
{
    MoreCell cell;
    cell.resize(250, 50);
    auto* image = new QWidget;
    image->resize(20, 15);
    cell.setSideInset(70);
    cell.setMyAccessoryView(image);
    // Counted from the right edge: a margin of 5, the inset of 70 and the 20 wide image. A content
    // view 250 wide would give x = 155.
    EXPECT_EQ(ViewExt::x(image), ViewExt::width(cell.contentView()) - 5 - 70 - 20);
    // The image is centred and rounded down to a whole point: with a height of 50, (50 - 15) / 2 =
    // 17.5 becomes 17.
    EXPECT_EQ(ViewExt::y(image), std::floor((ViewExt::height(cell.contentView()) - 15) / 2));
}

TEST_F(HomeScreenTest, TheAdvertisingPageOpensTheFlowOfABusinessNumber)
{
    open(0);
    const struct {
        int flag;
        const char* title;
    } flows[] = {{20, "国内租车"}, {30, "代驾日租"}, {31, "接机"}, {32, "送机"}, {33, "婚庆"}, {40, "国际租车"}};
    // Each number must lead to the screen with the title beside it, starting from a page that is
    // already on the stack.
    for (const auto& flow : flows) {
        auto* page = new AdvertisingWebViewController;
        page->setWebTitle("活动");
        navigation->pushViewController(page, false);
        page->launchBusinessWithFlag(flow.flag);
        EXPECT_EQ(top()->title(), QString::fromUtf8(flow.title)) << flow.flag;
        // The page gives up its title while a flow covers it and takes it back from its web title
        // once the flow is popped.
        EXPECT_TRUE(page->title().isEmpty());
        navigation->popViewControllerAnimated(false);
        EXPECT_EQ(page->title(), "活动");
        backHome();
    }
    auto* page = new AdvertisingWebViewController;
    page->setWebTitle("活动");
    navigation->pushViewController(page, false);
    // 35 belongs to no flow, so nothing is pushed and the title must not be cleared either.
    page->launchBusinessWithFlag(35);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(page->title(), "活动");
}
} // namespace
