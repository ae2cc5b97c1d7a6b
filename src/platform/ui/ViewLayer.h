#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <optional>

// The drawn layer of any widget: background colour and image under the widget's own
// content, border over its children, corner radius, shadow. It is a child widget that
// lets every touch through and stays on top; behind the parent it paints through an
// event filter, so widgets need no special base class to get a layer look.
class ViewLayer : public QWidget
{
    Q_OBJECT
public:
    // The widget's layer, made on first use.
    static ViewLayer* layerOf(QWidget* view);
    // The layer when there is one, without making it.
    static ViewLayer* existingLayerOf(const QWidget* view);
    static bool isLayer(const QObject* object);

    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QPixmap contents() const { return m_contents; }
    void setContents(const QPixmap& image);
    bool shouldRasterize() const { return m_shouldRasterize; }
    void setShouldRasterize(bool rasterize) { m_shouldRasterize = rasterize; }
    qreal rasterizationScale() const { return m_rasterizationScale; }
    void setRasterizationScale(qreal scale) { m_rasterizationScale = scale; }
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks) { m_masksToBounds = masks; }
    // Without an opacity of its own, a shadow shows whenever the offset is not zero.
    QPointF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QPointF& offset);
    qreal shadowOpacity() const;
    void setShadowOpacity(qreal opacity);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit ViewLayer(QWidget* view);
    void paintBackground(QWidget* view);
    void follow();
    void updateShadow();

    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::black;
    qreal m_cornerRadius = 0;
    QColor m_backgroundColor;
    QPixmap m_contents;
    bool m_shouldRasterize = false;
    qreal m_rasterizationScale = 1;
    bool m_masksToBounds = false;
    QPointF m_shadowOffset;
    std::optional<qreal> m_shadowOpacity;
    qreal m_shadowRadius = 3;
    QColor m_shadowColor = Qt::black;
    bool m_raisePending = false;
};
