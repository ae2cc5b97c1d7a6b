#pragma once

#include "selfdrive_search/models/PinRegionFitting.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class MapAnnotationView;
class MapView;
class PinCell;
class QWidget;
class UILabel;

// The pin views of the result map and the store picker: a view made new for every pin
// (never taken back from the map's queue), drawn by the labels and images laid on it over a
// fully transparent image of their size.
class PinViewMaker
{
public:
    static QString reuseIdentifier() { return QStringLiteral("CustomPinAnnotation"); }
    static constexpr double kFontSize = 12;

    // A fully transparent image of the size; the pin type changes nothing.
    static QPixmap agglutinateImage(const QSizeF& size, int pinType);
    // A new view for the pin, dragging off, with or without a callout.
    static MapAnnotationView* newView(PinCell* pin, bool canShowCallout);
    // The view takes the content's size through a transparent image and the content as its
    // subview. Parts of the content that reach past its frame stay visible: the view grows
    // to the right, and its centre offset keeps the content's frame centred on the point. The
    // view draws the content once into a picture and shows that from then on.
    static void setContent(MapAnnotationView* view, QWidget* content);
    // The text's size in the pins' font (system, 12 pt) within 1000 points by the largest
    // float, wrapping by words.
    static QSizeF measure(const QString& text);
    // Fits the map over the points with the screen's constants, not animated, and answers
    // the region asked for (before the map's own fitting); nothing for no points, which
    // leave the map as it is. Without a map it only answers.
    static std::optional<MapRegion> fitMap(
        MapView* map, const QList<MapCoordinate>& points, const PinRegionFitting::Constants& constants);
    // A label in the pins' font on a clear background.
    static UILabel* label(QWidget* parent, const QRectF& frame, const QString& text, const QColor& color);
};
