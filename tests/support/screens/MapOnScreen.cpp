/*
 * Drives a map with a VNC viewer's taps and drags and, after each move, compares two images by
 * their pixels: the screen the viewer receives and a fresh grab of the map's window. The moves run
 * in a fixed order, since each starts from the map state the one before it left. ScreenPixels
 * places the map's rectangles in either image, while screenPoint does the same for the pointer. A
 * fatal failure in one step ends the walk.
 */
#include "MapOnScreen.h"

#include "ScreenPixels.h"
#include "TestSupport.h"
#include "VncViewer.h"

#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The share of the screen's area whose pixels differ from the picture's area.
double differingShare(const QImage& screen, const QRect& shown, const QImage& picture, const QRect& drawn)
{
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor a = screen.pixelColor(shown.x() + x, shown.y() + y);
            const QColor b = picture.pixelColor(drawn.x() + x, drawn.y() + y);
            const int distance
                = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            // Channels 16 apart each sum to 48 and still match; 17 apart each make 51 and count as
            // different.
            count += distance > 48 ? 1 : 0;
        }
    }
    // An empty area counts as wholly different, so having nothing to compare cannot pass as a
    // match, and the division never meets a zero.
    return shown.isEmpty() ? 1.0 : double(count) / (shown.width() * shown.height());
}
} // namespace

MapOnScreen::MapOnScreen(VncViewer& viewer, MapView* map)
    : m_viewer(viewer)
    , m_map(map)
{
}

QPoint MapOnScreen::screenPoint(const QPointF& point) const
{
    // The fraction of the point survives until after the scaling, so rounding happens once. With
    // the map's origin at (0, 20) and a ratio of 2, the point (60, 120) becomes the pixel (120,
    // 280).
    return ((QPointF(m_map->mapToGlobal(QPoint(0, 0))) + point) * m_map->window()->devicePixelRatioF()).toPoint();
}

void MapOnScreen::expectMarked(MapAnnotation* annotation, const QString& step)
{
    SCOPED_TRACE(step.toStdString());
    // Both counts must be zero: a tile still queued or running could change the map between the
    // grab and the screen it is compared with.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return m_map->tileLoader()->runningCount() == 0 && m_map->tileLoader()->waitingCount() == 0; }, 10000))
        << "the tiles come";
    m_map->layoutIfNeeded();
    MapAnnotationView* pin = m_map->viewForAnnotation(annotation);
    ASSERT_NE(pin, nullptr);
    if (m_map->selectedAnnotations().contains(annotation)) {
        const QPointF tip = m_map->calloutView()->tip();
        EXPECT_NEAR(tip.x(), pin->geometry().center().x(), 2);
        EXPECT_NEAR(tip.y(), pin->geometry().top(), 2);
    }
    const QRectF pinRect(pin->geometry());
    const QRectF notice = m_map->attributionRect();
    ASSERT_FALSE(notice.isEmpty());
    QWidget* window = m_map->window();
    QImage shown;
    QImage drawn;
    int shownRed = 0;
    int drawnRed = 0;
    // Starts at the worst share, so the expectation below fails if no screen ever comes.
    double noticeDiffers = 1;
    // The pointer is parked in the corner, since Xvnc draws it into the screen, where it could
    // cover the pin or the notice.
    m_viewer.moveTo(QPoint(0, 0));
    // The screen may be a frame behind the window.
    TestSupport::waitUntil([&] {
        drawn = window->grab().toImage();
        shown = m_viewer.screen(3000);
        if (shown.isNull())
            return false;
        drawnRed = TestSupport::redPixels(drawn, ScreenPixels::inWindowPicture(m_map, pinRect));
        shownRed = TestSupport::redPixels(shown, ScreenPixels::onScreen(m_map, pinRect));
        noticeDiffers = differingShare(
            shown, ScreenPixels::onScreen(m_map, notice), drawn, ScreenPixels::inWindowPicture(m_map, notice));
        // The floor of 40 matters: with no red drawn at all, the nine-tenths test would hold for 0
        // of 0. For 205 drawn, integer division asks for 184 shown.
        return drawnRed > 40 && shownRed >= drawnRed * 9 / 10 && noticeDiffers < 0.01;
    });
    EXPECT_GT(drawnRed, 40) << "the window draws the pin";
    EXPECT_GE(shownRed, drawnRed * 9 / 10) << "the screen shows the pin: " << shownRed << " of " << drawnRed;
    EXPECT_LT(noticeDiffers, 0.01) << "the screen shows the notice as drawn";
    // HasFailure looks at the whole running test, so after one failed step the later ones keep
    // their pictures too.
    if (::testing::Test::HasFailure() && !shown.isNull()) {
        QLabel picture;
        picture.setPixmap(QPixmap::fromImage(shown));
        picture.resize(shown.size());
        TestSupport::savePicture(&picture, QStringLiteral("map_on_screen_") + step);
    }
}

void MapOnScreen::expectMarkedAfterEachMove(MapAnnotation* annotation)
{
    const auto pinCentre = [&] {
        MapAnnotationView* pin = m_map->viewForAnnotation(annotation);
        return pin ? QRectF(pin->geometry()).center() : QPointF();
    };
    expectMarked(annotation, QStringLiteral("loaded"));
    // An ASSERT inside expectMarked returns only from expectMarked, so the walk has to ask for
    // itself whether to stop.
    if (::testing::Test::HasFatalFailure())
        return;

    // A drag over bare map, clear of the pin and its callout.
    const QPointF bare(60, 120);
    const QPointF before = pinCentre();
    m_viewer.drag(screenPoint(bare), screenPoint(bare + QPointF(40, 60)), 8);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pinCentre() != before; }));
    expectMarked(annotation, QStringLiteral("panned"));
    if (::testing::Test::HasFatalFailure())
        return;

    // A double tap just below the pin zooms in there (its first tap closes the callout).
    const double zoom = m_map->zoomLevel();
    // Worked out once, before the first tap, so that both taps land on the same pixel.
    const QPoint below = screenPoint(pinCentre() + QPointF(0, 50));
    m_viewer.tap(below);
    m_viewer.tap(below);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return m_map->zoomLevel() > zoom; }));
    expectMarked(annotation, QStringLiteral("zoomed"));
    if (::testing::Test::HasFatalFailure())
        return;

    // A tap on the pin chooses it again.
    ASSERT_TRUE(m_map->selectedAnnotations().isEmpty());
    // The pin's centre is read again here, because the zoom moved it.
    m_viewer.tap(screenPoint(pinCentre()));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return m_map->selectedAnnotations().contains(annotation); }));
    expectMarked(annotation, QStringLiteral("tapped"));
}
