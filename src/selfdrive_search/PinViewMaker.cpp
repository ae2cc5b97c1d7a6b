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
        // A region of distances goes as it is; one of spans is first fitted to the map.
        map->setRegion(request->kind == PinRegionFitting::Request::Span ? map->regionThatFits(asked) : asked, false);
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
