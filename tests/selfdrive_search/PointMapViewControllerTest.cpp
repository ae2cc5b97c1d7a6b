/*
 * Drives the store picker, a map with a pin per store above a foldable list, in place of a real
 * booking form. Tests build their records with stores() or pass an empty list; openPicker()
 * configures and pushes the picker, and the checks read its pins, requested region, labels and
 * place on the navigation stack. A chosen store travels back through a callback that appends to
 * form.chosen, so that list shows whether a choice was made and which object was handed over.
 */
#include "selfdrive_search/PointMapViewController.h"

#include "ScreenStackTest.h"
#include "SettingsTest.h"
#include "TestSupport.h"

#include "core/booking/PiontMapCell.h"
#include "core/ui/IndicatorView.h"
#include "platform/base/AppConfig.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/models/PinRegionFitting.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A booking form as far as the picker sees it: it keeps what it is handed.
class FakeForm : public QObject
{
    Q_OBJECT
public:
    // Shared pointers in order of arrival, so a test can compare get() with its own list and tell
    // the same record from an equal copy.
    QList<std::shared_ptr<ShopInfo>> chosen;
};

class PointMapViewControllerTest : public SettingsTest<ScreenStackTest>
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Map tiles are asked of a loopback address, so the tests do not depend on a reachable
        // tile server.
        AppConfig::setOverride(QStringLiteral("host.mapTiles"), QStringLiteral("http://127.0.0.1:9"));
    }

    // Records follow from the index alone: i = 1 gives 华至2号店, "102", longitude 121.481, latitude
    // 31.237 and telephone 021-50000001.
    static QList<std::shared_ptr<ShopInfo>> stores(int count)
    {
        QList<std::shared_ptr<ShopInfo>> list;
        for (int i = 0; i < count; ++i) {
            // Longitude is passed before latitude, the reverse of MapCoordinate. It grows with
            // every store while latitude repeats after three, so the first and fourth stores share
            // 31.23 but never a position.
            auto store = std::make_shared<ShopInfo>(QStringLiteral("HZZC"), QString::number(101 + i),
                QStringLiteral("华至%1号店").arg(i + 1), 121.47 + 0.011 * i, 31.23 + 0.007 * (i % 3));
            store->setAddress(QStringLiteral("上海市黄浦区人民路%1号").arg(i + 1));
            store->setPhone(QStringLiteral("021-5000000%1").arg(i));
            store->setTimeOpen(QStringLiteral("08:30"));
            store->setTimeClose(QStringLiteral("18:30"));
            list.append(store);
        }
        return list;
    }

    // Set up as a booking form does, then pushed.
    PointMapViewController* openPicker(const QList<std::shared_ptr<ShopInfo>>& list, bool isRet = true)
    {
        auto* picker = new PointMapViewController;
        picker->setTarget(&form);
        picker->setDidChooseStoreSelector(
            [this](const std::shared_ptr<ShopInfo>& store) { form.chosen.append(store); });
        // first() needs a non-empty list, so without stores the picker gets no starting
        // coordinate.
        if (!list.isEmpty()) {
            picker->setStoreLatitude(list.first()->latitude());
            picker->setStoreLongitude(list.first()->longitude());
        }
        picker->setAllCoordinateArr(list);
        picker->setIsRet(isRet);
        navigation->pushViewController(picker, false);
        // Lays the map out at once, since the tests read pins and positions straight after the
        // push without waiting for events.
        picker->mapView()->layoutIfNeeded();
        return picker;
    }

    FakeForm form;
};

} // namespace

TEST_F(PointMapViewControllerTest, TheTitleSaysWhichStoreIsBeingChosen)
{
    // True selects the title for picking the car up, false the one for returning it.
    EXPECT_EQ(openPicker(stores(2), true)->title(), QStringLiteral("取车门店"));
    EXPECT_EQ(openPicker(stores(2), false)->title(), QStringLiteral("还车门店"));
}

TEST_F(PointMapViewControllerTest, StoresAreListedAndPinnedAndTheRegionFitsThem)
{
    const auto list = stores(5);
    PointMapViewController* picker = openPicker(list);
    // The indicator is shared by all screens, so the picker has to stop it once the stores are in
    // place.
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(picker->tvHeaderCountLbl()->text(), QStringLiteral("共 5 个门店"));
    ASSERT_EQ(picker->pinArray().size(), 5);
    EXPECT_EQ(picker->mapView()->annotations().size(), 5);
    PinCell* third = picker->pinArray().at(2);
    // Tags count from 0 and store names from 1, so tag 2 belongs to 华至3号店.
    EXPECT_EQ(third->tag(), 2);
    EXPECT_EQ(third->title(), QStringLiteral("华至3号店"));
    EXPECT_EQ(third->subtitle(), QStringLiteral("上海市黄浦区人民路3号"));
    EXPECT_EQ(third->coordinate(), MapCoordinate(list[2]->latitude(), list[2]->longitude()));
    // Five stores take the box around them.
    const auto box = PinRegionFitting::fit(picker->coordinateArray(), PinRegionFitting::storePicker());
    EXPECT_EQ(box->kind, PinRegionFitting::Request::Distances);
    // The expected region comes from the same fitting over the picker's own coordinates, so the
    // test follows the preset instead of repeating its numbers.
    EXPECT_EQ(picker->askedRegion(), box->region());
    // The map shows the box with a margin: no store sits on its edge.
    const QRectF inner = QRectF(0, 0, 320, 503).adjusted(32, 50, -32, -50);
    // The inner box spans x 32 to 288 and y 50 to 453, about a tenth of the map taken off each
    // side.
    for (MapAnnotation* pin : picker->mapView()->annotations()) {
        const QPointF at = picker->mapView()->convertCoordinateToPointToView(pin->coordinate(), picker->mapView());
        EXPECT_TRUE(inner.contains(at)) << at.x() << "," << at.y();
    }
    EXPECT_EQ(ViewExt::frame(picker->mapView()), QRectF(0, 0, 320, 503));
    EXPECT_EQ(ViewExt::frame(picker->quoInfosView()), QRectF(10, 350, 300, 260));

    // A row: the store's name, address, telephone and hours.
    auto* row = dynamic_cast<PiontMapCell*>(picker->tableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameLbl()->text(), QStringLiteral("华至2号店"));
    EXPECT_EQ(row->addrLbl()->text(), QStringLiteral("上海市黄浦区人民路2号"));
    EXPECT_EQ(row->phoneLbl()->text(), QStringLiteral("021-50000001"));
    EXPECT_EQ(row->timeLbl()->text(), QStringLiteral("08:30 - 18:30"));
    // The select button carries its row index, which ties the tap to a store.
    EXPECT_EQ(ViewExt::tag(row->seleBtn()), 1);
    EXPECT_EQ(picker->tableView()->rectForRowAtIndexPath(IndexPath{0, 1}).height(), 80);

    // Six take the halves.
    picker->setAllCoordinateArr(stores(6));
    // Refits the new list without another push; the sixth store moves the request from a computed
    // box to a fixed latitude span of 0.4.
    picker->refreshMapView();
    EXPECT_EQ(picker->askedRegion()->latitudeDelta, 0.4);
}

TEST_F(PointMapViewControllerTest, TheCalloutAndTheRowHandBackTheVeryRecordAndClose)
{
    const auto list = stores(3);
    PointMapViewController* picker = openPicker(list);

    // The row itself only shows its store: centred, its pin selected with its callout.
    picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), IndexPath{0, 1});
    EXPECT_EQ(picker->pin(), picker->pinArray().at(1));
    EXPECT_EQ(picker->askedRegion()->center, picker->pinArray().at(1)->coordinate());
    EXPECT_EQ(picker->askedRegion()->latitudeDelta, 0.03);
    EXPECT_EQ(picker->mapView()->selectedAnnotations(), QList<MapAnnotation*>{picker->pinArray().at(1)});
    MapCalloutView* callout = picker->mapView()->calloutView();
    ASSERT_TRUE(callout->isVisible());
    EXPECT_EQ(callout->title(), QStringLiteral("华至2号店"));
    auto* detail = qobject_cast<UIButton*>(callout->accessory());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(ViewExt::tag(detail), 1);
    // Selecting a row is only a preview; the form hears nothing until a button is pressed.
    EXPECT_TRUE(form.chosen.isEmpty());

    detail->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_EQ(form.chosen.size(), 1);
    // Compares addresses, so a copy with equal fields would fail.
    EXPECT_EQ(form.chosen.first().get(), list[1].get());
    EXPECT_NE(navigation->topViewController(), picker);

    // The select button of the same store's row hands back the same object.
    picker = openPicker(list);
    auto* row = dynamic_cast<PiontMapCell*>(picker->tableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
    ASSERT_NE(row, nullptr);
    row->seleBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The form belongs to the fixture and outlives the first picker, so the second choice is added
    // to the first.
    ASSERT_EQ(form.chosen.size(), 2);
    EXPECT_EQ(form.chosen.last().get(), list[1].get());
    EXPECT_NE(navigation->topViewController(), picker);
}

TEST_F(PointMapViewControllerTest, WithoutTheFormsOperationThePickerOnlyCloses)
{
    PointMapViewController* picker = openPicker(stores(2));
    // With no callback to call, the press must still record the store and take the picker off the
    // stack.
    picker->setDidChooseStoreSelector(nullptr);
    auto* row = dynamic_cast<PiontMapCell*>(picker->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
    row->seleBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(form.chosen.isEmpty());
    EXPECT_NE(navigation->topViewController(), picker);
    EXPECT_EQ(picker->store()->name(), QStringLiteral("华至1号店"));
}

TEST_F(PointMapViewControllerTest, AppearingAgainRebuildsThePinsWithoutDoubles)
{
    const auto list = stores(4);
    PointMapViewController* picker = openPicker(list);
    // Covering the picker and popping the cover makes it appear a second time, which runs its pin
    // building again.
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(picker->pinArray().size(), 4);
    picker->mapView()->layoutIfNeeded();
    // Four and not eight: the earlier pins have to leave the map when new ones are added.
    EXPECT_EQ(picker->mapView()->annotations().size(), 4);
    picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), IndexPath{0, 3});
    // The selection must land on a pin from the current pinArray(), not on one left from the first
    // appearance.
    EXPECT_EQ(picker->mapView()->selectedAnnotations(), QList<MapAnnotation*>{picker->pinArray().at(3)});
    EXPECT_EQ(picker->pinArray().at(3)->title(), QStringLiteral("华至4号店"));
}

TEST_F(PointMapViewControllerTest, TheListFoldsAwayAndBack)
{
    PointMapViewController* picker = openPicker(stores(2));
    EXPECT_EQ(ViewExt::y(picker->quoInfosView()), 350);
    picker->actionClose();
    // Folding moves the panel down by 120, from 350 to 470.
    EXPECT_EQ(ViewExt::y(picker->quoInfosView()), 470);
    // The button names what the next tap does, so the folded list offers to expand.
    EXPECT_EQ(picker->closeBtn()->titleForState(UIControlStateNormal), QStringLiteral("点击展开"));
    EXPECT_EQ(picker->closeImg()->image().toImage(),
        ImageLibrary::imageNamed(QStringLiteral("arrows_orange_up.png")).toImage());
    // The same action toggles, so a second call restores both position and title.
    picker->actionClose();
    EXPECT_EQ(ViewExt::y(picker->quoInfosView()), 350);
    EXPECT_EQ(picker->closeBtn()->titleForState(UIControlStateNormal), QStringLiteral("点击收起"));
    EXPECT_TRUE(picker->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    EXPECT_FALSE(picker->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
}

TEST_F(PointMapViewControllerTest, NoStoresStopTheIndicatorAndLeaveTheMapAsItWas)
{
    PointMapViewController* picker = openPicker({});
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(picker->tvHeaderCountLbl()->text(), QStringLiteral("共 0 个门店"));
    EXPECT_TRUE(picker->mapView()->annotations().isEmpty());
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 0);
    // An empty optional means no region was ever requested, as there is nothing to fit.
    EXPECT_FALSE(picker->askedRegion());
}

#include "PointMapViewControllerTest.moc"
