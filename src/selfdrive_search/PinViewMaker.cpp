#include "selfdrive_search/PinViewMaker.h"

#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapView.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/models/PinCell.h"

#include <cfloat>
#include <cmath>

namespace
{
// The box takes the middle five ninths: the outer pins stand some 70 points in from the
// sides of a 320-point map, more than half a bubble's width.
constexpr double kBoxMargin = 1.8;
} // namespace

QPixmap PinViewMaker::agglutinateImage(const QSizeF& size, int pinType)
{
    (void)pinType;
    QPixmap image(qMax(1, qCeil(size.width())), qMax(1, qCeil(size.height())));
    image.fill(Qt::transparent);
    return image;
}

MapAnnotationView* PinViewMaker::newView(PinCell* pin, bool canShowCallout)
{
    auto* view = new MapAnnotationView(pin, reuseIdentifier());
    view->setCanShowCallout(canShowCallout);
    view->setDraggable(false);
    return view;
}

void PinViewMaker::setContent(MapAnnotationView* view, QWidget* content)
{
    const QSizeF size = ViewExt::size(content);
    view->setImage(agglutinateImage(size, 0));
    ViewExt::addSubview(view, content);
    const qreal reach = content->childrenRect().right() + 1;
    if (reach > size.width()) {
        content->resize(qCeil(reach), content->height());
        view->resize(qCeil(reach), view->height());
        view->setCenterOffset(QPointF((qCeil(reach) - size.width()) / 2, 0));
    }
    // A pin's look never changes once made.
    view->setShouldRasterize(true);
}

std::optional<MapRegion> PinViewMaker::fitMap(
    MapView* map, const QList<MapCoordinate>& points, const PinRegionFitting::Constants& constants)
{
    const std::optional<PinRegionFitting::Request> request = PinRegionFitting::fit(points, constants);
    if (!request)
        return std::nullopt;
    const MapRegion asked = request->region();
    if (map) {
        // A region of spans is first fitted to the map. One of distances is the box around
        // the pins, which would put the outer ones on the map's very edge with their bubbles
        // cut; it gets a margin on every side.
        MapRegion shown = asked;
        if (request->kind == PinRegionFitting::Request::Span) {
            shown = map->regionThatFits(asked);
        } else {
            shown.latitudeDelta *= kBoxMargin;
            shown.longitudeDelta *= kBoxMargin;
        }
        map->setRegion(shown, false);
    }
    return asked;
}

QSizeF PinViewMaker::measure(const QString& text)
{
    return LabelExt::sizeWithFont(
        text, UIFont::systemFontOfSize(kFontSize), QSizeF(1000, FLT_MAX), UILineBreakModeWordWrap);
}

UILabel* PinViewMaker::label(QWidget* parent, const QRectF& frame, const QString& text, const QColor& color)
{
    auto* label = new UILabel(parent);
    ViewExt::setFrame(label, frame);
    label->setText(text);
    label->setTextColor(color);
    label->setFont(UIFont::systemFontOfSize(kFontSize));
    label->setBackgroundColor(Qt::transparent);
    return label;
}
