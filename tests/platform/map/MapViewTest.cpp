#include "platform/map/MapView.h"

#include "LoopbackServer.h"
#include "MapOnScreen.h"
#include "ScriptedPositionSource.h"
#include "SettingsTest.h"
#include "TestSupport.h"
#include "VncViewer.h"

#include "platform/base/AppConfig.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapPinAnnotationView.h"
#include "platform/map/MapPlacementWatcher.h"
#include "platform/map/MapPolylineView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/map/models/MapPointAnnotation.h"
#include "platform/map/models/MapPolyline.h"
#include "platform/map/models/MapProjection.h"
#include "platform/map/models/MapUserLocation.h"
#include "platform/system/LocationManager.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
const MapCoordinate kPeopleSquare{31.2287, 121.4782};

class RecordingMapDelegate : public MapViewDelegate
{
public:
    MapAnnotationView* mapViewViewForAnnotation(MapView* mapView, MapAnnotation* annotation) override
    {
        if (!makesViews)
            return nullptr;
        MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("dot"));
        if (view)
            ++reused;
        else
            view = new MapAnnotationView(annotation, QStringLiteral("dot"));
        view->setAnnotation(annotation);
        QPixmap dot(10, 10);
        dot.fill(Qt::magenta);
        view->setImage(dot);
        return view;
    }
    void mapViewDidAddAnnotationViews(MapView*, const QList<MapAnnotationView*>& views) override
    {
        added.append(views);
    }
    MapOverlayView* mapViewViewForOverlay(MapView*, MapOverlay* overlay) override
    {
        auto* line = dynamic_cast<MapPolyline*>(overlay);
        if (!line || !drawsOverlays)
            return nullptr;
        auto* view = new MapPolylineView(line);
        view->setStrokeColor(Qt::red);
        view->setLineWidth(6);
        return view;
    }
    void mapViewRegionWillChangeAnimated(MapView*, bool animated) override { changes << (animated ? "will+" : "will"); }
    void mapViewRegionDidChangeAnimated(MapView*, bool animated) override { changes << (animated ? "did+" : "did"); }
    void mapViewDidUpdateUserLocation(MapView*, MapUserLocation* userLocation) override
    {
        fixes.append(userLocation->coordinate());
    }
    void mapViewAnnotationViewCalloutAccessoryControlTapped(MapView*, MapAnnotationView* view, UIControl*) override
    {
        tapped.append(view);
    }

    bool makesViews = false;
    bool drawsOverlays = true;
    int reused = 0;
    QList<MapAnnotationView*> added;
    QStringList changes;
    QList<MapCoordinate> fixes;
    QList<MapAnnotationView*> tapped;
};

class MapViewTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        UIAnimationSettings::setAnimationsEnabled(false);
        // Tiles go nowhere unless a test serves them.
        AppConfig::setOverride(QStringLiteral("host.mapTiles"), QStringLiteral("http://127.0.0.1:9"));
        map = std::make_unique<MapView>();
        map->resize(320, 480);
        map->setDelegate(&delegate);
        map->show();
    }
    void TearDown() override
    {
        map.reset();
        UIAnimationSettings::setAnimationsEnabled(true);
        SettingsTest::TearDown();
    }
    MapPointAnnotation* annotationAt(const MapCoordinate& at, const QString& title)
    {
        auto* annotation = new MapPointAnnotation(&owner);
        annotation->setCoordinate(at);
        annotation->setTitle(title);
        annotation->setSubtitle(title + QStringLiteral("的地址"));
        return annotation;
    }

    QObject owner;
    RecordingMapDelegate delegate;
    std::unique_ptr<MapView> map;
};

TEST_F(MapViewTest, RegionsFitTheViewAndPointsConvertBothWays)
{
    map->setRegion(MapRegion{kPeopleSquare, 0.03, 0.03}, false);
    EXPECT_EQ(delegate.changes, QStringList({"will", "did"}));
    const MapRegion shown = map->region();
    EXPECT_NEAR(shown.center.latitude, kPeopleSquare.latitude, 1e-6);
    EXPECT_NEAR(shown.center.longitude, kPeopleSquare.longitude, 1e-6);
    // The asked spans fit: one of them exactly, the other with room to spare (read back in the
    // mainland's datum, whose offset varies a little across the view).
    EXPECT_GE(shown.latitudeDelta, 0.03 * 0.99);
    EXPECT_GE(shown.longitudeDelta, 0.03 * 0.99);
    EXPECT_NEAR(std::min(shown.latitudeDelta, shown.longitudeDelta), 0.03, 0.03 * 0.01);
    EXPECT_GT(std::max(shown.latitudeDelta, shown.longitudeDelta), 0.03 * 1.2);

    const QPointF middle = map->convertCoordinateToPointToView(kPeopleSquare, map.get());
    EXPECT_NEAR(middle.x(), 160, 1e-6);
    EXPECT_NEAR(middle.y(), 240, 1e-6);
    const MapCoordinate back = map->convertPointToCoordinateFromView(QPointF(10, 400), map.get());
    const QPointF again = map->convertCoordinateToPointToView(back, map.get());
    EXPECT_NEAR(again.x(), 10, 1e-3);
    EXPECT_NEAR(again.y(), 400, 1e-3);

    delegate.changes.clear();
    UIAnimationSettings::setAnimationsEnabled(true);
    map->setRegion(MapRegion{kPeopleSquare, 0.1, 0.1}, true);
    EXPECT_EQ(delegate.changes, QStringList({"will+"}));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.changes.size() == 2; }));
    EXPECT_EQ(delegate.changes.last(), QStringLiteral("did+"));
}

TEST_F(MapViewTest, ViewsAreMadeForAnnotationsInSightReportedOnceAndReused)
{
    delegate.makesViews = true;
    map->setRegion(MapRegion{kPeopleSquare, 0.03, 0.03}, false);
    MapPointAnnotation* near = annotationAt(kPeopleSquare, QStringLiteral("近"));
    MapPointAnnotation* beside
        = annotationAt({kPeopleSquare.latitude + 0.002, kPeopleSquare.longitude}, QStringLiteral("旁"));
    MapPointAnnotation* far = annotationAt({kPeopleSquare.latitude + 1, kPeopleSquare.longitude}, QStringLiteral("远"));
    map->addAnnotations({near, beside, far});
    EXPECT_EQ(map->viewForAnnotation(near), nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.added.size() == 2; }));
    TestSupport::spin(20);
    EXPECT_EQ(delegate.added.size(), 2);
    MapAnnotationView* nearView = map->viewForAnnotation(near);
    ASSERT_NE(nearView, nullptr);
    EXPECT_EQ(map->viewForAnnotation(far), nullptr);
    EXPECT_EQ(QRectF(nearView->geometry()).center(), QPointF(160, 240));
    EXPECT_EQ(map->annotations().size(), 3);

    // A removed annotation's view serves the next one of its kind.
    map->removeAnnotation(near);
    EXPECT_EQ(map->annotations().size(), 2);
    MapPointAnnotation* next
        = annotationAt({kPeopleSquare.latitude - 0.002, kPeopleSquare.longitude}, QStringLiteral("后"));
    map->addAnnotation(next);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.added.size() == 3; }));
    EXPECT_EQ(delegate.reused, 1);
    EXPECT_EQ(map->viewForAnnotation(next), nearView);
    EXPECT_EQ(nearView->annotation(), next);

    // An annotation that goes away leaves the map by itself.
    delete beside;
    map->layoutIfNeeded();
    EXPECT_EQ(map->annotations().size(), 2);

    // Moving to the far one brings its view.
    map->setCenterCoordinate(far->coordinate(), false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return map->viewForAnnotation(far) != nullptr; }));
    EXPECT_EQ(map->viewForAnnotation(next), nullptr);
}

TEST_F(MapViewTest, TheSelectedAnnotationShowsItsCalloutWithItsAccessory)
{
    map->setRegion(MapRegion{kPeopleSquare, 0.03, 0.03}, false);
    MapPointAnnotation* store = annotationAt(kPeopleSquare, QStringLiteral("人民广场店"));
    map->addAnnotation(store);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.added.isEmpty(); }));
    auto* pin = qobject_cast<MapPinAnnotationView*>(map->viewForAnnotation(store));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->pinColor(), MapPinAnnotationView::PinColorRed);
    // The needle's tip stands on the point.
    EXPECT_EQ(pin->geometry().bottom() + 1, 240);
    UIButton* detail = MapCalloutView::detailDisclosureButton();
    pin->setRightCalloutAccessoryView(detail);

    map->selectAnnotation(store, false);
    MapCalloutView* callout = map->calloutView();
    ASSERT_TRUE(callout->isVisible());
    EXPECT_EQ(callout->title(), QStringLiteral("人民广场店"));
    EXPECT_EQ(callout->subtitle(), QStringLiteral("人民广场店的地址"));
    EXPECT_EQ(callout->accessory(), detail);
    EXPECT_EQ(callout->geometry().bottom() + 1, pin->y());
    EXPECT_EQ(map->selectedAnnotations(), QList<MapAnnotation*>{store});
    detail->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(delegate.tapped, QList<MapAnnotationView*>{pin});

    // A tap on the bare map closes it.
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(callout->isVisible());
    EXPECT_TRUE(map->selectedAnnotations().isEmpty());
}

TEST_F(MapViewTest, OverlaysAreDrawnByTheViewTheirDelegateGives)
{
    map->setRegion(MapRegion{kPeopleSquare, 0.03, 0.03}, false);
    MapPolyline line({{kPeopleSquare.latitude, kPeopleSquare.longitude - 0.01},
        {kPeopleSquare.latitude, kPeopleSquare.longitude + 0.01}});
    map->addOverlay(&line);
    ASSERT_NE(map->viewForOverlay(&line), nullptr);
    QImage picture = map->grab().toImage();
    EXPECT_EQ(picture.pixelColor(QPoint(160, 240) * picture.devicePixelRatio()), QColor(Qt::red));
    map->removeOverlays(map->overlays());
    picture = map->grab().toImage();
    EXPECT_NE(picture.pixelColor(QPoint(160, 240) * picture.devicePixelRatio()), QColor(Qt::red));

    // Without a view an overlay is kept but not drawn.
    delegate.drawsOverlays = false;
    map->addOverlay(&line);
    EXPECT_EQ(map->overlays().size(), 1);
    picture = map->grab().toImage();
    EXPECT_NE(picture.pixelColor(QPoint(160, 240) * picture.devicePixelRatio()), QColor(Qt::red));
}

TEST_F(MapViewTest, TheUserLocationFollowsFixesWhileShown)
{
    auto* source = new ScriptedPositionSource;
    map->locationManager()->setSource(source);
    map->setShowsUserLocation(true);
    EXPECT_TRUE(source->running());
    source->emitFix(ScriptedPositionSource::fixAt(31.2304, 121.4737));
    ASSERT_EQ(delegate.fixes.size(), 1);
    // The fix arrives in the mainland's datum.
    EXPECT_EQ(delegate.fixes.first(), ChinaDatum::wgs84ToGcj02({31.2304, 121.4737}));
    MapUserLocation* user = map->userLocation();
    EXPECT_TRUE(map->annotations().contains(user));
    map->removeAnnotations(map->annotations());
    EXPECT_TRUE(map->annotations().contains(user));

    map->setShowsUserLocation(false);
    EXPECT_FALSE(source->running());
    EXPECT_FALSE(map->annotations().contains(user));
    // Added by hand it stays, at its last fix, an ordinary annotation.
    map->addAnnotation(user);
    map->removeAnnotation(user);
    EXPECT_FALSE(map->annotations().contains(user));
    map->addAnnotation(user);
    map->setCenterCoordinate(user->coordinate(), false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return map->viewForAnnotation(user) != nullptr; }));
    EXPECT_TRUE(map->isUserLocationVisible());
}

TEST_F(MapViewTest, OnlyVisibleTilesAreFetchedAndACachedTileShowsWithTheServerDown)
{
    MapNetwork::clearCache();
    auto server = std::make_unique<LoopbackServer>();
    ASSERT_TRUE(server->start());
    QImage green(256, 256, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    const QByteArray png = TestSupport::pngData(green);
    server->setHandler([&](const RecordedRequest&) -> std::optional<LoopbackResponse> {
        LoopbackResponse reply;
        reply.body = png;
        reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/png")));
        return reply;
    });
    AppConfig::setOverride(QStringLiteral("host.mapTiles"), server->baseUrl());
    map = std::make_unique<MapView>();
    map->resize(320, 480);
    map->setCenterCoordinate(kPeopleSquare, false);
    map->setZoomLevel(14, false);
    ASSERT_TRUE(server->awaitBarrier());
    EXPECT_EQ(server->requestCount(), 0);
    map->show();
    // 320 x 480 points over 256-pixel tiles: at most 3 columns and 3 rows.
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        return map->tileLoader()->runningCount() == 0 && map->tileLoader()->waitingCount() == 0
            && server->requestCount() > 0;
    }));
    const int fetched = server->requestCount();
    EXPECT_GE(fetched, 4);
    EXPECT_LE(fetched, 9);
    for (const RecordedRequest& request : server->requests())
        EXPECT_TRUE(request.path.startsWith(QStringLiteral("/14/"))) << request.path.toStdString();
    QImage picture = map->grab().toImage();
    EXPECT_EQ(picture.pixelColor(QPoint(160, 240) * picture.devicePixelRatio()), QColor(0, 200, 0));

    // The server goes away; a new map finds the tiles on disk.
    const QString address = server->baseUrl();
    server.reset();
    map = std::make_unique<MapView>();
    map->resize(320, 480);
    map->show();
    map->setCenterCoordinate(kPeopleSquare, false);
    map->setZoomLevel(14, false);
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        picture = map->grab().toImage();
        return picture.pixelColor(QPoint(160, 240) * picture.devicePixelRatio()) == QColor(0, 200, 0);
    }));
    EXPECT_EQ(MapTileLoader::tileUrl(14, 1, 2).toString(), address + QStringLiteral("/14/1/2.png"));
}

TEST_F(MapViewTest, ViewsTheScreenMakesKeepTheirLookWaitOutOfSightAndDoNotPileUp)
{
    // A screen that builds every view itself: an image, a subview, a tag and its switches.
    class Builder : public MapViewDelegate
    {
    public:
        MapAnnotationView* mapViewViewForAnnotation(MapView*, MapAnnotation* annotation) override
        {
            auto* view = new MapAnnotationView(annotation, QStringLiteral("CustomPinAnnotation"));
            QPixmap clear(40, 20);
            clear.fill(Qt::transparent);
            view->setImage(clear);
            auto* label = new QWidget(view);
            label->setObjectName(annotation->title());
            ViewExt::setTag(view, ++made);
            view->setCanShowCallout(false);
            view->setDraggable(false);
            return view;
        }
        int made = 0;
    } builder;
    map->setDelegate(&builder);
    map->setRegion(MapRegion{kPeopleSquare, 0.03, 0.03}, false);
    MapPointAnnotation* store = annotationAt(kPeopleSquare, QStringLiteral("店"));
    map->addAnnotation(store);
    map->addAnnotation(store);
    EXPECT_EQ(map->annotations().size(), 1);
    map->layoutIfNeeded();
    MapAnnotationView* view = map->viewForAnnotation(store);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(40, 20));
    EXPECT_EQ(ViewExt::tag(view), 1);
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("店")), nullptr);
    EXPECT_FALSE(view->canShowCallout());

    // Selecting without a callout still reports, and so does letting go.
    map->selectAnnotation(store, true);
    EXPECT_FALSE(map->calloutView()->isVisible());
    EXPECT_EQ(map->selectedAnnotations(), QList<MapAnnotation*>{store});
    map->deselectAnnotation(store, true);
    EXPECT_TRUE(map->selectedAnnotations().isEmpty());

    // Back and forth past hundreds of pins: a view waits out of sight with its pin and comes
    // back with it, reported again, so nothing is built twice.
    for (int i = 0; i < 300; ++i)
        map->addAnnotation(annotationAt({kPeopleSquare.latitude + i * 1e-5, kPeopleSquare.longitude}, QString()));
    map->layoutIfNeeded();
    MapAnnotationView* first = map->viewForAnnotation(store);
    for (int round = 0; round < 3; ++round) {
        map->setCenterCoordinate({kPeopleSquare.latitude + 1, kPeopleSquare.longitude}, false);
        EXPECT_EQ(map->viewForAnnotation(store), nullptr);
        map->setCenterCoordinate(kPeopleSquare, false);
    }
    EXPECT_EQ(builder.made, 301);
    EXPECT_EQ(map->viewForAnnotation(store), first);
    EXPECT_TRUE(first->isVisible());

    // Pins that leave the map give their views to a bounded queue, which the screen never
    // takes from: they do not pile up under the map.
    map->removeAnnotations(map->annotations());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LE(map->findChildren<MapAnnotationView*>().size(), 64);
    map->setDelegate(&delegate);
}

TEST_F(MapViewTest, ARegionOfNoExtentShowsTheClosestZoom)
{
    map->setRegion(MapRegion::makeWithDistance(kPeopleSquare, 0, 0), false);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), map->maxZoom());
    EXPECT_NEAR(map->centerCoordinate().latitude, kPeopleSquare.latitude, 1e-9);
    const MapRegion fitted = map->regionThatFits(MapRegion{kPeopleSquare, 0.2, 0.2});
    EXPECT_EQ(fitted.center, kPeopleSquare);
    // Fitting changes nothing on the map itself.
    EXPECT_DOUBLE_EQ(map->zoomLevel(), map->maxZoom());
}

TEST_F(MapViewTest, ARasterizedViewShowsAPictureOfItsSubviewsUntilToldToDrawAgain)
{
    delegate.makesViews = true;
    map->setRegion(MapRegion{kPeopleSquare, 0.03, 0.03}, false);
    MapPointAnnotation* store = annotationAt(kPeopleSquare, QStringLiteral("店"));
    map->addAnnotation(store);
    map->layoutIfNeeded();
    MapAnnotationView* view = map->viewForAnnotation(store);
    ASSERT_NE(view, nullptr);
    auto* face = new UILabel(view);
    face->setGeometry(0, 0, 10, 10);
    face->setBackgroundColor(Qt::blue);
    face->show();
    const QPoint middle = view->geometry().center();
    const auto colourAtMiddle = [&] {
        const QImage picture = map->grab().toImage();
        return picture.pixelColor(middle * picture.devicePixelRatio());
    };
    EXPECT_EQ(colourAtMiddle(), QColor(Qt::blue));
    view->setShouldRasterize(true);
    EXPECT_TRUE(face->isHidden());
    EXPECT_EQ(face->parentWidget(), view);
    EXPECT_EQ(colourAtMiddle(), QColor(Qt::blue));
    // The picture stays until the view is told its subviews changed.
    face->setBackgroundColor(Qt::green);
    EXPECT_EQ(colourAtMiddle(), QColor(Qt::blue));
    view->setNeedsDisplay();
    EXPECT_EQ(colourAtMiddle(), QColor(Qt::green));
    view->setShouldRasterize(false);
    EXPECT_FALSE(face->isHidden());
}

// Red pixels of a picture within a rectangle of its points.
int redPixelsIn(const QImage& picture, const QRect& points)
{
    const qreal ratio = picture.devicePixelRatio();
    return TestSupport::redPixels(
        picture, QRectF(QPointF(points.topLeft()) * ratio, QSizeF(points.size()) * ratio).toAlignedRect());
}

// The store's map as a screen pushed with its slide: the map is made as the screen loads and
// given its store as it appears.
class StoreMapPage : public UIViewController, public MapViewDelegate
{
public:
    explicit StoreMapPage(MapPointAnnotation* store)
        : m_store(store)
    {
    }
    MapView* map = nullptr;
    // Selects the store once its view is there, as the store screens do.
    void setChoosesItsStore(bool chooses) { m_choosesItsStore = chooses; }
    void mapViewDidAddAnnotationViews(MapView* mapView, const QList<MapAnnotationView*>&) override
    {
        if (m_choosesItsStore)
            mapView->selectAnnotation(m_store, false);
    }

protected:
    void viewDidLoad() override
    {
        map = new MapView(view());
        map->setDelegate(this);
    }
    void viewWillAppear(bool) override
    {
        map->setGeometry(view()->rect());
        map->setRegion(MapRegion{m_store->coordinate(), 0.03, 0.03}, false);
        map->addAnnotation(m_store);
    }

private:
    MapPointAnnotation* m_store;
    bool m_choosesItsStore = false;
};

// The store's map screen pushed into the window with its slide, as the user opens it; null
// unless its pin is there once the slide is over.
StoreMapPage* slideIn(UIWindow& window, MapPointAnnotation* store, bool choosesItsStore)
{
    UIAnimationSettings::setAnimationsEnabled(true);
    auto* navigation = new UINavigationController(new UIViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    auto* page = new StoreMapPage(store);
    page->setChoosesItsStore(choosesItsStore);
    navigation->pushViewController(page, true);
    const bool shown = TestSupport::waitUntil(
        [&] { return !navigation->isTransitioning() && page->map && page->map->viewForAnnotation(store); });
    return shown ? page : nullptr;
}

// The slide takes a picture of the screens first, and Qt hands the new map its pending resize
// meanwhile with the map's updates held back; the pin made then took that over for good and was
// never drawn, on the screen or in a later picture.
TEST_F(MapViewTest, APinMadeAsItsScreenSlidesInIsDrawn)
{
    UIWindow window;
    MapPointAnnotation* store = annotationAt(kPeopleSquare, QStringLiteral("店"));
    StoreMapPage* page = slideIn(window, store, false);
    ASSERT_NE(page, nullptr);
    MapAnnotationView* pin = page->map->viewForAnnotation(store);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return pin->updatesEnabled(); }));
    const QRect onWindow(pin->mapTo(&window, QPoint(0, 0)), pin->size());
    EXPECT_GT(redPixelsIn(window.grab().toImage(), onWindow), 40);
}

// A screen sliding in is moved whole, and Qt copies what it had painted along instead of
// painting it again; the notice, which keeps to the part of the map on the screen, was left in
// slices. What the window shows (its backing store, which the screen receives) ends as the map
// draws afresh.
TEST_F(MapViewTest, TheNoticeIsWholeOnTheScreenAfterTheMapSlidesIn)
{
    QWidget window;
    window.resize(320, 480);
    window.setAutoFillBackground(true);
    auto* page = new QWidget(&window);
    page->setAutoFillBackground(true);
    page->setGeometry(320, 0, 320, 480);
    auto* inner = new MapView(page);
    inner->setGeometry(page->rect());
    inner->setRegion(MapRegion{kPeopleSquare, 0.03, 0.03}, false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int x = 300; x >= 0; x -= 20) {
        page->move(x, 0);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const QRect notice = inner->attributionRect().toAlignedRect();
    ASSERT_FALSE(notice.isEmpty());
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    const QImage drawn = window.grab().toImage();
    ASSERT_EQ(shown.size(), drawn.size());
    int differing = 0;
    for (int y = notice.top(); y <= notice.bottom(); ++y) {
        for (int x = notice.left(); x <= notice.right(); ++x)
            differing += shown.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

// The regions of a widget each of its paints covers, in order.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion paintedSince()
    {
        QRegion all;
        for (const QRegion& region : std::as_const(m_painted))
            all += region;
        m_painted.clear();
        return all;
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted.append(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

private:
    QList<QRegion> m_painted;
};

// A map watches what lies around it only while it shows: hidden, by itself or with its page,
// nothing around it reaches it. Moved into another page, it is painted whole as that page
// slides, where Qt would have copied the page's pixels and left the map unpainted, and the
// page it left reaches it only as something beside it.
TEST_F(MapViewTest, TheMapWatchesWhatLiesAroundItOnlyWhileItShows)
{
    map->hide();
    QWidget window;
    window.resize(320, 480);
    window.setAutoFillBackground(true);
    const auto addPage = [&window] {
        auto* page = new QWidget(&window);
        page->setAutoFillBackground(true);
        page->setGeometry(window.rect());
        return page;
    };
    QWidget* first = addPage();
    QWidget* second = addPage();
    auto* inner = new MapView(first);
    inner->setGeometry(first->rect());
    auto* bar = new QWidget(first);
    bar->setGeometry(0, 436, 320, 44);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MapPlacementWatcher* watcher = inner->placementWatcher();
    const auto watched = [&] {
        const QList<QWidget*> widgets = watcher->watched();
        return QSet<QWidget*>(widgets.begin(), widgets.end());
    };
    QSignalSpy placed(watcher, &MapPlacementWatcher::placementChanged);
    QSignalSpy beside(watcher, &MapPlacementWatcher::surroundingsChanged);
    const auto reached = [&] {
        const auto count = placed.count() + beside.count();
        placed.clear();
        beside.clear();
        return count;
    };
    EXPECT_EQ(watched(), (QSet<QWidget*>{&window, first, second, bar}));
    first->move(0, 10);
    bar->move(0, 400);
    EXPECT_EQ(placed.count(), 1);
    EXPECT_GE(reached(), 2);

    inner->hide();
    EXPECT_TRUE(watched().isEmpty());
    first->move(0, 0);
    bar->move(0, 436);
    (new QWidget(first))->show();
    window.resize(320, 470);
    EXPECT_EQ(reached(), 0);
    inner->show();
    first->hide();
    EXPECT_TRUE(watched().isEmpty());
    first->show();
    EXPECT_EQ(watched().size(), 5);

    inner->setParent(second);
    inner->setGeometry(second->rect());
    inner->show();
    EXPECT_EQ(watched(), (QSet<QWidget*>{&window, first, second}));
    PaintRecorder paints(inner);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !paints.paintedSince().isEmpty(); }));
    reached();
    bar->move(0, 400);
    first->move(0, 10);
    EXPECT_EQ(placed.count(), 0);
    EXPECT_EQ(reached(), 1);
    // Qt copies only what was painted and is clean.
    QCoreApplication::processEvents();
    paints.paintedSince();
    second->move(-20, 0);
    EXPECT_EQ(placed.count(), 1);
    // All of it that shows, not only the strip the slide uncovered.
    QRegion unpainted = inner->visibleRegion();
    TestSupport::waitUntil([&] {
        unpainted -= paints.paintedSince();
        return unpainted.isEmpty();
    });
    EXPECT_TRUE(unpainted.isEmpty()) << unpainted.boundingRect().width() << " points across were not painted";
}

// The store's map slid in as the user meets it through tools/run.sh, read as a VNC viewer
// receives the screen (this process on the run command's display: platform_tests_xvnc and
// platform_tests_qt), after the first load, a pan, a zoom and a tap: the red pin shows (under the
// callout's tip while its store is chosen) and the notice is whole, as the window draws them afresh.
// Tiles come late, one by one, so that blank squares fill in under the notice after it is drawn.
TEST_F(MapViewTest, OnScreenTheStoresPinAndTheNoticeReachTheViewerAfterEachMove)
{
    if (!qEnvironmentVariableIsSet("MOVANTA_TEST_VNC_PORT"))
        GTEST_SKIP() << "runs on the run command's display (platform_tests_xvnc, platform_tests_qt)";
    map->hide();
    MapNetwork::clearCache();
    LoopbackServer tiles;
    ASSERT_TRUE(tiles.start());
    // Dark streets on green, nothing red: a blank square left where a tile came shows.
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(120, 170, 120));
    for (int at = 0; at < 256; at += 64) {
        for (int y = at; y < at + 12; ++y) {
            for (int x = 0; x < 256; ++x) {
                tile.setPixelColor(x, y, QColor(40, 40, 60));
                tile.setPixelColor(y, x, QColor(40, 40, 60));
            }
        }
    }
    const QByteArray png = TestSupport::pngData(tile);
    int served = 0;
    tiles.setHandler([&](const RecordedRequest&) -> std::optional<LoopbackResponse> {
        LoopbackResponse reply;
        reply.body = png;
        reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/png")));
        reply.delayMs = 150 + 60 * (served++ % 5);
        return reply;
    });
    AppConfig::setOverride(QStringLiteral("host.mapTiles"), tiles.baseUrl());
    VncViewer viewer;
    ASSERT_TRUE(viewer.connectTo(quint16(qEnvironmentVariableIntValue("MOVANTA_TEST_VNC_PORT")), 5000));
    UIWindow window;
    MapPointAnnotation* store = annotationAt(kPeopleSquare, QStringLiteral("人民广场店"));
    StoreMapPage* page = slideIn(window, store, true);
    ASSERT_NE(page, nullptr);
    MapOnScreen(viewer, page->map).expectMarkedAfterEachMove(store);
    EXPECT_GT(served, 0) << "the tiles were asked for";
}
} // namespace
