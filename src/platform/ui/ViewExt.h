#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QWidget;

// Frame readings and settings, subviews, tags and the layer look for any widget.
// Frames are in points (Qt logical pixels) relative to the parent.
class ViewExt
{
public:
    static QRectF frame(const QWidget* view);
    static void setFrame(QWidget* view, const QRectF& frame);
    static QRectF bounds(const QWidget* view);

    static qreal x(const QWidget* view);
    static qreal y(const QWidget* view);
    static qreal width(const QWidget* view);
    static qreal height(const QWidget* view);
    static qreal minX(const QWidget* view);
    static qreal midX(const QWidget* view);
    static qreal maxX(const QWidget* view);
    static qreal minY(const QWidget* view);
    static qreal midY(const QWidget* view);
    static qreal maxY(const QWidget* view);
    static qreal centerX(const QWidget* view);
    static qreal centerY(const QWidget* view);
    static QPointF center(const QWidget* view);
    static QPointF origin(const QWidget* view);
    static QSizeF size(const QWidget* view);

    static void setX(QWidget* view, qreal x);
    static void setY(QWidget* view, qreal y);
    static void setWidth(QWidget* view, qreal width);
    static void setHeight(QWidget* view, qreal height);
    static void setOrigin(QWidget* view, const QPointF& origin);
    static void setSize(QWidget* view, const QSizeF& size);
    static void setCenterX(QWidget* view, qreal centerX);
    static void setCenterY(QWidget* view, qreal centerY);
    static void setCenter(QWidget* view, const QPointF& center);

    // Subviews in drawing order, the last one on top; layer helpers are not subviews.
    static QList<QWidget*> subviews(const QWidget* view);
    static QWidget* firstSubView(const QWidget* view);
    static QWidget* lastSubView(const QWidget* view);
    static QWidget* subViewAtIndex(const QWidget* view, int index);
    // -1 when the view is none of the subviews.
    static int indexOfSubview(const QWidget* view, const QWidget* subview);
    static void addSubview(QWidget* view, QWidget* subview);
    static void removeFromSuperview(QWidget* view);
    static void bringSubviewToFront(QWidget* view, QWidget* subview);

    static int tag(const QWidget* view);
    static void setTag(QWidget* view, int tag);
    // The view itself or the first descendant (depth first) with the tag.
    static QWidget* viewWithTag(QWidget* view, int tag);

    static bool isHidden(const QWidget* view);
    static void setHidden(QWidget* view, bool hidden);
    // Opacity from 0 to 1; as on the phone, a view below 0.01 lets touches through.
    static qreal alpha(const QWidget* view);
    static void setAlpha(QWidget* view, qreal alpha);
    static QColor backgroundColor(const QWidget* view);
    static void setBackgroundColor(QWidget* view, const QColor& color);

    static QColor defaultBorderColor();
    static void strokeWithWidthWithColor(QWidget* view, qreal width, const QColor& color);
    static void strokeWithWidthWithColorWithRadius(QWidget* view, qreal width, const QColor& color, qreal radius);
    static void strokeWithWidth(QWidget* view, qreal width);
    static void strokeWithWidthWithRadius(QWidget* view, qreal width, qreal radius);
    static void stroke(QWidget* view);
    static void roundWithCornerRadius(QWidget* view, qreal radius);
    static void setLayerBackgroundColor(QWidget* view, const QColor& color);
    static void replaceLayerBackgroundColor(QWidget* view);
    static void setLayerBackgroundImage(QWidget* view, const QPixmap& image);
    static void setBackgroundImage(QWidget* view, const QPixmap& image);
    static void setBackgroundImageWithName(QWidget* view, const QString& name);
    static void setLayerBackgroundImageWithName(QWidget* view, const QString& name);
};
