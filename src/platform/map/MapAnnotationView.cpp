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
    delete m_rightCalloutAccessoryView;
}

void MapAnnotationView::setAnnotation(MapAnnotation* annotation)
{
    m_annotation = annotation;
}

void MapAnnotationView::setImage(const QPixmap& image)
{
    m_image = image;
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

void MapAnnotationView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_image);
}

void MapAnnotationView::mousePressEvent(QMouseEvent* event)
{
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
