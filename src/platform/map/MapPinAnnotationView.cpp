/*
 * Turns a pin colour into a bundled image and a matching offset, starting with red.
 */
#include "platform/map/MapPinAnnotationView.h"

#include "platform/map/MapView.h"

MapPinAnnotationView::MapPinAnnotationView(MapAnnotation* annotation, const QString& reuseIdentifier, QWidget* parent)
    : MapAnnotationView(annotation, reuseIdentifier, parent)
{
    setPinColor(PinColorRed);
}

void MapPinAnnotationView::setPinColor(PinColor color)
{
    m_pinColor = color;
    // Indexed by the enum's value, so both must keep the same order.
    static const char* const kImages[] = {"pin_red.png", "pin_green.png", "pin_purple.png"};
    setImage(MapView::bundleImage(QString::fromLatin1(kImages[color])));
    // The needle's tip is the image's bottom centre.
    setCenterOffset(QPointF(0, -height() / 2.0));
}
