#pragma once

#include "platform/base/WeakRef.h"
#include "platform/map/models/MapAnnotation.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

// The view of one annotation on a map: an image centred on the annotation's point, moved by
// the centre offset. Views are reused by identifier: a view whose annotation left the screen
// waits in its map's queue for the next annotation of its kind.
class MapAnnotationView : public QWidget
{
    Q_OBJECT
public:
    MapAnnotationView(MapAnnotation* annotation, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~MapAnnotationView() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    MapAnnotation* annotation() const { return m_annotation.get(); }
    virtual void setAnnotation(MapAnnotation* annotation);

    QPixmap image() const { return m_image; }
    // The view takes the image's size.
    void setImage(const QPixmap& image);
    // From the annotation's point to the view's centre, in points.
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF& offset);
    // From the view's top centre to the callout's tip.
    QPointF calloutOffset() const { return m_calloutOffset; }
    void setCalloutOffset(const QPointF& offset) { m_calloutOffset = offset; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool can) { m_canShowCallout = can; }
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable) { m_draggable = draggable; }
    // Shown at the right of the callout; the view takes it.
    QWidget* rightCalloutAccessoryView() const { return m_rightCalloutAccessoryView; }
    void setRightCalloutAccessoryView(QWidget* view);

    // Subviews that no longer change may be drawn once into a picture that the view shows in
    // their place, as a layer rasterises: hundreds of pins of a few labels and images each then
    // cost one picture each in a frame. Set once the subviews are laid on; the subviews stay
    // the view's children, hidden, and are drawn again after setNeedsDisplay or a resize.
    bool shouldRasterize() const { return m_shouldRasterize; }
    void setShouldRasterize(bool rasterize);
    void setNeedsDisplay();

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);

    // Called when the map takes the view out of its queue for another annotation.
    virtual void prepareForReuse() { }

signals:
    // Geometry or look changed in a way the map must place again.
    void layoutChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static bool isClear(const QPixmap& image);

    QString m_reuseIdentifier;
    WeakRef<MapAnnotation> m_annotation;
    QPixmap m_image;
    // Nothing to draw: an image of clear pixels only, which screens give views whose look is
    // their subviews.
    bool m_imageIsClear = false;
    QPointF m_centerOffset;
    QPointF m_calloutOffset;
    bool m_canShowCallout = false;
    bool m_draggable = false;
    bool m_selected = false;
    QPointer<QWidget> m_rightCalloutAccessoryView;
    bool m_shouldRasterize = false;
    QList<QPointer<QWidget>> m_rasterizedSubviews;
    QPixmap m_raster;
};
