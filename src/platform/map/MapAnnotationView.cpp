/*
 * Draws an annotation's image and, while rasterizing is on, one cached picture of its subviews
 * over it. Setting the image or the centre offset emits layoutChanged so that the map can place
 * the view again, while setNeedsDisplay and a resize drop the cached picture, which the next paint
 * rebuilds. A release inside the view selects the annotation in the parent map.
 */
#include "platform/map/MapAnnotationView.h"

#include "platform/map/MapView.h"

#include <QMouseEvent>
#include <QPainter>

MapAnnotationView::MapAnnotationView(MapAnnotation* annotation, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier)
    , m_annotation(annotation)
{
    setAttribute(Qt::WA_TranslucentBackground);
    resize(1, 1);
}

MapAnnotationView::~MapAnnotationView()
{
    // A callout that borrows the accessory becomes its parent, so Qt's deletion of children would
    // miss it here.
    delete m_rightCalloutAccessoryView;
}

void MapAnnotationView::setAnnotation(MapAnnotation* annotation)
{
    m_annotation = annotation;
}

bool MapAnnotationView::isClear(const QPixmap& image)
{
    // Without an alpha channel no pixel can be clear, so the scan is spared; a null image counts
    // as not clear and paintEvent tests for it separately.
    if (image.isNull() || !image.hasAlphaChannel())
        return false;
    const QImage pixels = image.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
    }
    return true;
}

void MapAnnotationView::setImage(const QPixmap& image)
{
    m_image = image;
    m_imageIsClear = isClear(image);
    // Sizes are in points: a 58 by 78 pixel image at ratio 2 makes the view 29 by 39, and a null
    // one leaves it 1 by 1.
    const QSizeF size = image.isNull() ? QSizeF(1, 1) : image.deviceIndependentSize();
    resize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())));
    update();
    emit layoutChanged();
}

void MapAnnotationView::setCenterOffset(const QPointF& offset)
{
    m_centerOffset = offset;
    emit layoutChanged();
}

void MapAnnotationView::setRightCalloutAccessoryView(QWidget* view)
{
    if (m_rightCalloutAccessoryView == view)
        return;
    delete m_rightCalloutAccessoryView;
    m_rightCalloutAccessoryView = view;
    // Kept hidden here; the callout shows it while it is open.
    if (view) {
        view->setParent(this);
        view->hide();
    }
}

void MapAnnotationView::setSelected(bool selected, bool animated)
{
    (void)animated;
    m_selected = selected;
}

void MapAnnotationView::setShouldRasterize(bool rasterize)
{
    if (m_shouldRasterize == rasterize)
        return;
    m_shouldRasterize = rasterize;
    m_raster = QPixmap();
    if (rasterize) {
        // Only subviews present and not hidden at this moment enter the picture; switching off
        // shows just these again, so one hidden beforehand stays hidden.
        for (QWidget* subview : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (subview == m_rightCalloutAccessoryView || subview->isHidden())
                continue;
            m_rasterizedSubviews.append(subview);
            subview->hide();
        }
    } else {
        for (const QPointer<QWidget>& subview : std::as_const(m_rasterizedSubviews)) {
            if (subview)
                subview->show();
        }
        m_rasterizedSubviews.clear();
    }
    update();
}

void MapAnnotationView::setNeedsDisplay()
{
    m_raster = QPixmap();
    update();
}

void MapAnnotationView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_raster = QPixmap();
}

void MapAnnotationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_image.isNull() && !m_imageIsClear)
        painter.drawPixmap(rect(), m_image);
    if (!m_shouldRasterize)
        return;
    if (m_raster.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // The picture is made in device pixels to stay sharp: a 40 by 20 view at ratio 2 gets 80
        // by 40.
        m_raster = QPixmap(size() * ratio);
        m_raster.setDevicePixelRatio(ratio);
        m_raster.fill(Qt::transparent);
        QPainter picture(&m_raster);
        for (const QPointer<QWidget>& subview : std::as_const(m_rasterizedSubviews)) {
            if (subview)
                subview->render(&picture, subview->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
    painter.drawPixmap(QPointF(0, 0), m_raster);
}

void MapAnnotationView::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes this view the mouse grabber, so the release comes here and not to
    // the map.
    event->accept();
}

void MapAnnotationView::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap on the view selects its annotation, as a finger on a pin does.
    if (rect().contains(event->position().toPoint())) {
        if (auto* map = qobject_cast<MapView*>(parentWidget()))
            map->selectAnnotation(annotation(), true);
    }
    event->accept();
}
