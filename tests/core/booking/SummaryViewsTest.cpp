/*
 * Checks three views that sum up a rental: the two ends with their dates, a tappable store row,
 * and a store box that can open a map. The first grows with its texts and hides parts that are
 * missing, and the last also grows with its address. Taps are followed to their effect: a callback
 * guarded by the life of its target, or a screen pushed on the navigation stack. Fake flow screens
 * take the place of the real maps and keep the arguments they were opened with. Views placed on a
 * BookingBoard for a picture belong to the board from then on.
 */
#include "BookingBoard.h"
#include "FakeFlows.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/booking/RentalInfoView.h"
#include "core/booking/StoreSelector.h"
#include "core/booking/Takedropoff.h"
#include "core/flow/StoreMapEntry.h"
#include "core/flow/StoreSystemMapEntry.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewLayer.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const QString kShortRegion = QStringLiteral("浦东新区");
// Wraps within the 139 points a sub-region is measured in.
const QString kLongRegion = QStringLiteral("上海浦东国际机场二号航站楼到达层");

// The height a sub-region text needs in 13 point type when wrapped by words at 139 points, so the
// expectations follow the fonts of the machine running the test.
double subRegionHeight(const QString& text)
{
    return LabelExt::sizeWithFont(text, UIFont::systemFontOfSize(13), QSizeF(139, 100), UILineBreakModeWordWrap)
        .height();
}

// The ASSERT in this helper leaves only the helper, not the test that called it; the caller goes
// on with its remaining checks.
void expectGreyBorder(QWidget* view)
{
    ViewLayer* layer = ViewLayer::existingLayerOf(view);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->borderWidth(), 1);
    EXPECT_EQ(layer->borderColor(), QColor(220, 220, 220));
}

// Every test reads weekdays in one language, whatever the machine speaks.
class RentalInfoViewTest : public ::testing::Test
{
protected:
    RentalInfoViewTest() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    // The default locale is shared by the whole process, so it is put back even when a test has
    // switched it again in its body.
    ~RentalInfoViewTest() override { QLocale::setDefault(QLocale::system()); }

    // Only the sub-regions vary; cities and dates stay fixed so that the tests can state the
    // expected texts. A null sub-region stands for one that is missing.
    std::unique_ptr<RentalInfoView> fill(const QString& rentSub, const QString& returnSub)
    {
        std::unique_ptr<RentalInfoView> view(RentalInfoView::instanceFromNib());
        view->setRentRegionSetRentSubRegionSetRentDateSetReturnRegionSetReturnSubRegionSetReturnDate(
            QStringLiteral("上海"), rentSub, QStringLiteral("2013-06-07 10:00"), QStringLiteral("杭州"), returnSub,
            QStringLiteral("2013-06-10 18:30"));
        return view;
    }
};
} // namespace

TEST_F(RentalInfoViewTest, EitherSubRegionMissingHidesBothAtEightySixPoints)
{
    // Either one missing is enough: with only the rent or only the return sub-region given, the
    // one that is present is hidden too, and the height is the same as with neither.
    const struct {
        QString rent;
        QString back;
    } cases[] = {{QString(), kShortRegion}, {kShortRegion, QString()}, {QString(), QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rent.toStdString() + "/" + c.back.toStdString());
        std::unique_ptr<RentalInfoView> view = fill(c.rent, c.back);
        EXPECT_TRUE(view->lblRentRegion()->isHidden());
        EXPECT_TRUE(view->lblReturnRegion()->isHidden());
        EXPECT_EQ(view->height(), 86);
        expectGreyBorder(view.get());
    }
    BookingBoard board;
    // release() passes the view on to the board, which becomes its parent and deletes it. Keeping
    // the unique_ptr as well would delete it twice.
    board.place(fill(QString(), QString()).release());
    board.savePicture(QStringLiteral("RentalInfoView"));
}

TEST_F(RentalInfoViewTest, BothSubRegionsTakeTheTallerTextsHeightAndTheViewGrowsByTheDifference)
{
    // A view whose texts fit supplies the starting heights, so the test needs no fixed numbers for
    // the label or the view.
    std::unique_ptr<RentalInfoView> fitting = fill(kShortRegion, kShortRegion);
    const int labelHeight = fitting->lblRentRegion()->height();
    const int viewHeight = fitting->height();
    // The heights above are only a valid baseline if the short text fits into the label without
    // making it grow.
    ASSERT_LE(subRegionHeight(kShortRegion), labelHeight);
    EXPECT_FALSE(fitting->lblRentRegion()->isHidden());
    EXPECT_EQ(fitting->lblReturnRegion()->text(), kShortRegion);
    EXPECT_EQ(fitting->lblRentRegion()->insets(), (UIEdgeInsets{0, 7, 0, 4}));

    const double tall = subRegionHeight(kLongRegion);
    ASSERT_GT(tall, labelHeight);
    // The long text is tried on each side, since a view that looked only at the rent side would
    // pass with one order and fail with the other.
    for (bool longOnTheLeft : {true, false}) {
        std::unique_ptr<RentalInfoView> view
            = longOnTheLeft ? fill(kLongRegion, kShortRegion) : fill(kShortRegion, kLongRegion);
        EXPECT_EQ(view->lblRentRegion()->height(), tall);
        EXPECT_EQ(view->lblReturnRegion()->height(), tall);
        // The view grows by what the label gained, not by the full text height. If the label were
        // 20 high and the text needed 33, the view would grow by 13.
        EXPECT_EQ(view->height(), viewHeight + tall - labelHeight);
    }
    BookingBoard board;
    board.place(fill(kLongRegion, kShortRegion).release());
    board.savePicture(QStringLiteral("RentalInfoView-SubRegions"));
}

TEST_F(RentalInfoViewTest, DatesShowMonthDayTimeAndTheWeekdayOfTheDevicesLanguage)
{
    std::unique_ptr<RentalInfoView> view = fill(QString(), QString());
    EXPECT_EQ(view->lblRentCountry()->text(), QStringLiteral("上海"));
    EXPECT_EQ(view->lblReturnCountry()->text(), QStringLiteral("杭州"));
    // One text such as "2013-06-07 10:00" is split over four labels: "06月", "07", the weekday and
    // "10:00". Month and day keep their leading zero.
    EXPECT_EQ(view->lblRentMonth()->text(), QStringLiteral("06月"));
    EXPECT_EQ(view->lblRentDay()->text(), QStringLiteral("07"));
    EXPECT_EQ(view->lblRentWeek()->text(), QStringLiteral("周五"));
    EXPECT_EQ(view->lblRentTime()->text(), QStringLiteral("10:00"));
    EXPECT_EQ(view->lblReturnDay()->text(), QStringLiteral("10"));
    EXPECT_EQ(view->lblReturnWeek()->text(), QStringLiteral("周一"));
    EXPECT_EQ(view->lblReturnTime()->text(), QStringLiteral("18:30"));

    // The language changes after the view was filled, so the English weekday shows that the locale
    // is read each time dates are set. The fixture restores the default afterwards.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The return labels still hold the date from fill(). A text that cannot be parsed has to clear
    // them, or the old date would stay on screen.
    view->setRentDateStr(QStringLiteral("2013-06-07 10:00"), QStringLiteral("not a date"));
    EXPECT_EQ(view->lblRentWeek()->text(), QStringLiteral("Fri"));
    EXPECT_TRUE(view->lblReturnMonth()->text().isEmpty());
    EXPECT_TRUE(view->lblReturnWeek()->text().isEmpty());
}

TEST(StoreSelectorTest, ATapPerformsTheActionOnlyWhileTheTargetLives)
{
    std::unique_ptr<StoreSelector> row(StoreSelector::loadFromNib());
    ASSERT_NE(row, nullptr);
    row->settitle(QStringLiteral("浦东机场店"));
    row->setDetailContent(QStringLiteral("浦东机场二号航站楼P2停车场"));
    row->setAddressTypeText(QStringLiteral("取"), QColor(84, 145, 234));
    EXPECT_EQ(row->addressType()->textColor(), QColor(84, 145, 234));

    int taps = 0;
    // Held in a unique_ptr so that the target can be destroyed in the middle of the test.
    auto target = std::make_unique<QObject>();
    row->setTarget(target.get());
    row->setSelector([&] { ++taps; });
    row->show();
    QTest::mouseClick(row->button(), Qt::LeftButton, {}, QPoint(150, 28));
    EXPECT_EQ(taps, 1);
    // The selector stays set and the row is not told that its target is gone. The second tap must
    // still do nothing, because the selector may use what died with the target.
    target.reset();
    QTest::mouseClick(row->button(), Qt::LeftButton, {}, QPoint(150, 28));
    EXPECT_EQ(taps, 1);

    BookingBoard board;
    board.place(row.release());
    board.savePicture(QStringLiteral("StoreSelector"));
}

namespace
{
class TakedropoffTest : public ScreenStackTest
{
protected:
    // A store view on the page of a screen pushed on the stack.
    Takedropoff* storeOnPage(bool baiduMap)
    {
        // The page's view becomes the store's parent, so the store lives and dies with the pushed
        // screen. Tests get a plain pointer and must not delete it.
        auto* page = new UIViewController;
        navigation->pushViewController(page, false);
        Takedropoff* store = Takedropoff::loadFromNib();
        store->setParent(page->view());
        store->move(10, 10);
        store->show();
        store->setNavigationController(navigation);
        store->setIsRent(true);
        store->setName(QStringLiteral("人民广场店"));
        store->setCity(QStringLiteral("上海"));
        store->setCoorX(QStringLiteral("121.475"));
        store->setCoorY(QStringLiteral("31.232"));
        store->setTime(QStringLiteral("营业时间:08:00-20:00"));
        store->setAddress(QStringLiteral("黄浦区西藏中路268号"));
        // The flag decides which of the two maps a tap opens. Coordinates and city are filled in
        // either way, so a test can tell whether they were passed on or left out.
        store->setBaiduMap(baiduMap);
        return store;
    }

    // GoogleTest builds a new fixture for each test, so the list of opened screens starts empty
    // every time.
    FakeFlows flows;
};
} // namespace

TEST_F(TakedropoffTest, TheBadgeNamesTheEndAndALongAddressGrowsTheBox)
{
    std::unique_ptr<Takedropoff> store(Takedropoff::loadFromNib());
    store->setIsRent(true);
    EXPECT_EQ(store->iconBtn()->currentTitle(), QStringLiteral("取车点"));
    store->setIsRent(false);
    EXPECT_EQ(store->iconBtn()->currentTitle(), QStringLiteral("还车点"));

    // Both heights are taken before any address is set. The short address must leave the box as it
    // was, and the long one is then measured against the same starting point.
    const int height = store->height();
    const int labelHeight = store->lblAddress()->height();
    store->setAddress(QStringLiteral("静安区"));
    EXPECT_EQ(store->height(), height);
    EXPECT_EQ(store->lblAddress()->text(), QStringLiteral("静安区"));
    expectGreyBorder(store.get());

    const QString longAddress = QStringLiteral("上海市浦东新区张江高科技园区碧波路690号张江微电子港一楼大堂东侧，"
                                               "近地铁二号线张江高科站一号出口");
    // Measured with the label's own font at 280 points wide, so the expected height follows the
    // label if its font changes.
    const double needed
        = LabelExt::sizeWithFont(longAddress, store->lblAddress()->font(), QSizeF(280, 80), UILineBreakModeWordWrap)
              .height();
    // Guards the test itself: an address that fitted into the label would make the growth checked
    // below zero.
    ASSERT_GT(needed, labelHeight);
    store->setAddress(longAddress);
    EXPECT_EQ(store->lblAddress()->height(), needed);
    EXPECT_EQ(store->height(), height + needed - labelHeight);

    store->setTime(QStringLiteral("营业时间:08:00-20:00"));
    store->setName(QStringLiteral("张江店"));
    store->lbl()->setText(QStringLiteral("张江店"));
    BookingBoard board;
    board.place(store.release());
    board.savePicture(QStringLiteral("Takedropoff"));
}

TEST_F(TakedropoffTest, TheMapButtonOpensTheMapKitStoreMapWithCoordinatesAndCity)
{
    // Both entries are faked, so opening the wrong map would be recorded under its own name
    // instead of starting a real screen. The exact list below also rules out that both are opened.
    flows.fakeEntries<StoreMapEntry, StoreSystemMapEntry>();
    Takedropoff* store = storeOnPage(true);
    QTest::mouseClick(store->btnMap(), Qt::LeftButton, {}, QPoint(25, 15));
    ASSERT_EQ(flows.made, QStringList{QStringLiteral("storeMap")});
    // The cast gives null if nothing was pushed, because the top screen is then still the plain
    // page that holds the store.
    auto* map = qobject_cast<FakeFlowScreen*>(navigation->topViewController());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->arguments<StoreMapEntry>(),
        (StoreMapEntry{.address = QStringLiteral("黄浦区西藏中路268号"),
            .name = QStringLiteral("人民广场店"),
            .x = QStringLiteral("121.475"),
            .y = QStringLiteral("31.232"),
            .city = QStringLiteral("上海")}));
}

TEST_F(TakedropoffTest, WithoutTheMapKitTheSystemMapGetsAddressAndNameOnly)
{
    flows.fakeEntries<StoreMapEntry, StoreSystemMapEntry>();
    Takedropoff* store = storeOnPage(false);
    store->acPressed();
    ASSERT_EQ(flows.made, QStringList{QStringLiteral("storeSystemMap")});
    auto* map = qobject_cast<FakeFlowScreen*>(navigation->topViewController());
    ASSERT_NE(map, nullptr);
    // The store also has coordinates and a city, but this map is opened by address and name alone.
    EXPECT_EQ(map->arguments<StoreSystemMapEntry>(),
        (StoreSystemMapEntry{.address = QStringLiteral("黄浦区西藏中路268号"), .name = QStringLiteral("人民广场店")}));
}

TEST_F(TakedropoffTest, TheViewOnlyHoldsItsStack)
{
    flows.fakeEntries<StoreMapEntry>();
    auto* other = new UINavigationController(new UIViewController);
    // A QPointer turns null when its object is deleted, which lets the test see whether the stack
    // survived the view.
    QPointer<UINavigationController> watch(other);
    std::unique_ptr<Takedropoff> store(Takedropoff::loadFromNib());
    store->setBaiduMap(true);
    store->setNavigationController(other);
    store.reset();
    // The view going leaves the stack alone.
    ASSERT_FALSE(watch.isNull());

    // Now the other way round: the stack goes first while the view is still there.
    store.reset(Takedropoff::loadFromNib());
    store->setBaiduMap(true);
    store->setNavigationController(other);
    // The view does not own the stack, so the test has to delete it. Afterwards the view must
    // answer null instead of a dangling pointer, and pressing the map button must open nothing.
    delete other;
    EXPECT_EQ(store->navigationController(), nullptr);
    store->acPressed();
    EXPECT_TRUE(flows.made.isEmpty());
}
