#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"
#include "VncViewer.h"

#include "core/ui/IndicatorView.h"
#include "places/maps/StoreMapController.h"
#include "places/models/StoreMapModel.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapView.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <gtest/gtest.h>

namespace
{
const int kStoreMapOnScreenWaitMs = 15000;

// The store's map as the user reaches it on the run command's display: search, a car, "预订",
// the store row of the quote's detail. What the screen shows is read as a VNC viewer receives
// it, and held to what the window draws afresh (QWidget::grab) where the store's pin and the
// map's notice lie.
class StoreMapOnScreenTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        // The store map's services and tiles; freshAppOn points the rest.
        pointHosts(
            {"host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass", "host.mapTiles"},
            standin.baseUrl());
        MapNetwork::clearCache();
        EndToEndSteps::standAt(MapCoordinate{31.228, 121.47});
        EndToEndSteps::freshAppOn(standin, QDate(2025, 9, 20));
        app = std::make_unique<HomeWindow>();
        ASSERT_TRUE(viewer.connectTo(quint16(qEnvironmentVariableIntValue("MOVANTA_TEST_VNC_PORT")), 5000));
    }
    void TearDown() override
    {
        IndicatorView::stopShared();
        app.reset();
        EndToEndSteps::closeApp();
        SettingsTest::TearDown();
    }

    // The screen's pixels of a rectangle of a view's points.
    QRect pixelsOf(const QWidget* view, const QRectF& rect) const
    {
        const qreal scale = app->window.devicePixelRatioF();
        const QPointF topLeft = QPointF(view->mapToGlobal(QPoint(0, 0))) + rect.topLeft();
        return QRectF(topLeft * scale, rect.size() * scale).toAlignedRect();
    }
    // The same rectangle in a picture of the window alone.
    QRect windowPixelsOf(const QWidget* view, const QRectF& rect) const
    {
        const qreal scale = app->window.devicePixelRatioF();
        const QPointF topLeft = QPointF(view->mapTo(&app->window, QPoint(0, 0))) + rect.topLeft();
        return QRectF(topLeft * scale, rect.size() * scale).toAlignedRect();
    }
    // Pixels of the screen's area that differ from the picture's area, out of all.
    static double differing(const QImage& screen, const QRect& shown, const QImage& picture, const QRect& drawn)
    {
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = screen.pixelColor(shown.x() + x, shown.y() + y);
                const QColor b = picture.pixelColor(drawn.x() + x, drawn.y() + y);
                count += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
                        > 48
                    ? 1
                    : 0;
            }
        }
        return shown.isEmpty() ? 1.0 : double(count) / (shown.width() * shown.height());
    }
    static void save(const QImage& image, const QString& name)
    {
        QLabel shot;
        shot.setPixmap(QPixmap::fromImage(image));
        shot.resize(image.size());
        TestSupport::savePicture(&shot, name);
    }

    // After the step, the screen shows the store's red pin (under the callout's tip while the
    // store is chosen) and the notice whole, as the window draws them.
    void expectStoreMarked(const QString& step)
    {
        SCOPED_TRACE(step.toStdString());
        MapView* mapView = map->mapView();
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                mapView->layoutIfNeeded();
                return EndToEndSteps::tilesSettled(mapView) && mapView->viewForAnnotation(map->model());
            },
            kStoreMapOnScreenWaitMs));
        MapAnnotationView* pin = mapView->viewForAnnotation(map->model());
        ASSERT_TRUE(pin->isVisible());
        // The user's position, once known, may take the callout; the store's pin stays.
        if (mapView->selectedAnnotations().contains(map->model())) {
            MapCalloutView* callout = mapView->calloutView();
            ASSERT_TRUE(callout->isVisible());
            const QPointF tip = callout->tip();
            EXPECT_NEAR(tip.x(), pin->geometry().center().x(), 2);
            EXPECT_NEAR(tip.y(), pin->geometry().top(), 2);
        }
        const QRectF pinRect(pin->geometry());
        const QRectF notice = mapView->attributionRect();
        ASSERT_FALSE(notice.isEmpty());

        QImage shown;
        QImage drawn;
        int shownRed = 0;
        int drawnRed = 0;
        double noticeDiffers = 1;
        // The screen may lag a frame behind the window.
        const bool same = TestSupport::waitUntil(
            [&] {
                drawn = app->window.grab().toImage();
                shown = viewer.screen(3000);
                if (shown.isNull())
                    return false;
                drawnRed = TestSupport::redPixels(drawn, windowPixelsOf(mapView, pinRect));
                shownRed = TestSupport::redPixels(shown, pixelsOf(mapView, pinRect));
                noticeDiffers = differing(shown, pixelsOf(mapView, notice), drawn, windowPixelsOf(mapView, notice));
                return drawnRed > 40 && shownRed >= drawnRed * 9 / 10 && noticeDiffers < 0.01;
            },
            5000);
        EXPECT_GT(drawnRed, 40) << "the window draws the pin";
        EXPECT_GE(shownRed, drawnRed * 9 / 10) << "the screen shows the pin: " << shownRed << " of " << drawnRed;
        EXPECT_LT(noticeDiffers, 0.01) << "the screen shows the notice as drawn";
        if (!same) {
            save(shown, QStringLiteral("store_map_on_screen_") + step);
            save(drawn, QStringLiteral("store_map_drawn_") + step);
        }
    }

    // The first car's first quote, "预订", the store row of its detail: the store's map on top.
    void openStoreMap()
    {
        SearchListViewController* list
            = EndToEndSteps::searchFromHome(app->home, app->navigation, kStoreMapOnScreenWaitMs);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->allSelfDriveCar().isEmpty());
        EndToEndSteps::tapRow(list->tableView(), {0, 0});
        auto* quotes = EndToEndSteps::waitForTop<PriceViewController>(app->navigation);
        ASSERT_NE(quotes, nullptr);
        OrderDetailController* detail = EndToEndSteps::openDetail(app->navigation, quotes, 0, kStoreMapOnScreenWaitMs);
        ASSERT_NE(detail, nullptr);
        auto* store = detail->sections().last()->findChild<OrderDetail_StoreItem*>();
        ASSERT_NE(store, nullptr);
        // The map slides in as it does for the user, with the picture Qt takes of the screens.
        UIAnimationSettings::setAnimationsEnabled(true);
        UITapGestureRecognizer::recognizerAt(store)->recognize();
        map = EndToEndSteps::waitForTop<StoreMapController>(app->navigation);
    }
    // The screen's pixel of a point of a view.
    QPoint screenPoint(const QWidget* view, const QPointF& point) const
    {
        return ((QPointF(view->mapToGlobal(QPoint(0, 0))) + point) * app->window.devicePixelRatioF()).toPoint();
    }

    PinnedClock clock{QDate(2025, 9, 20)};
    StandinServer standin;
    std::unique_ptr<HomeWindow> app;
    VncViewer viewer;
    StoreMapController* map = nullptr;
};

TEST_F(StoreMapOnScreenTest, TheStoresPinAndTheNoticeReachTheScreenAfterEachMove)
{
    openStoreMap();
    ASSERT_NE(map, nullptr);
    expectStoreMarked(QStringLiteral("loaded"));

    MapView* mapView = map->mapView();
    const auto screenPoint = [&](const QPointF& point) { return this->screenPoint(mapView, point); };
    // A drag over bare map, clear of the pin and its callout.
    const QPointF from(60, 140);
    viewer.drag(screenPoint(from), screenPoint(from + QPointF(40, 60)), 8);
    expectStoreMarked(QStringLiteral("panned"));

    const QPointF pinPoint = QRectF(mapView->viewForAnnotation(map->model())->geometry()).center();
    viewer.wheel(screenPoint(pinPoint), 1);
    expectStoreMarked(QStringLiteral("zoomed"));

    // A tap on bare map closes the callout; one on the pin opens it again.
    viewer.tap(screenPoint(from));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return mapView->selectedAnnotations().isEmpty(); }));
    viewer.tap(screenPoint(QRectF(mapView->viewForAnnotation(map->model())->geometry()).center()));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return mapView->selectedAnnotations().contains(map->model()); }));
    expectStoreMarked(QStringLiteral("tapped"));
}

// Xvnc maps each character a viewer sends that its keymap lacks onto a free keycode, and had
// none left after about twenty Chinese characters: a user typing a Chinese address, late in a
// session, saw nothing arrive. Sixty different ones, typed at a hand's pace, all arrive.
TEST_F(StoreMapOnScreenTest, AnyNumberOfDifferentChineseCharactersTypedOverVncArrive)
{
    if (qgetenv("MOVANTA_TEST_DISPLAY") == "qt")
        GTEST_SKIP() << "Qt's VNC platform takes Latin-1 keys only; run.sh falls back to it without Xvnc";
    const QString typed = QStringLiteral("北京上海广州深圳天津重庆南杭成都武汉西安长沙青岛大连厦门苏宁波合肥福济郑"
                                         "昆明贵阳兰银川乌鲁木齐拉萨呼和浩特石家庄太原沈哈");
    ASSERT_EQ(QSet<QChar>(typed.begin(), typed.end()).size(), 60);
    openStoreMap();
    ASSERT_NE(map, nullptr);
    map->onClickDaoHan(map->daoHangBtn());
    UITextField* field = map->startAddrText();
    ASSERT_NE(field, nullptr);
    auto* editor = field->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        viewer.tap(screenPoint(editor, QRectF(editor->rect()).center()));
        // Without a window manager on the display the window may not be active, but the keys
        // reach the window under the pointer and its focused field.
        return editor->hasFocus() || app->window.focusWidget() == editor;
    }));
    for (qsizetype i = 0; i < typed.size(); ++i) {
        viewer.type(typed.mid(i, 1));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return field->text().size() > i; }, 5000))
            << "character " << i + 1 << " of " << typed.size() << " arrived: " << field->text().toStdString();
    }
    EXPECT_EQ(field->text(), typed);
}
} // namespace
