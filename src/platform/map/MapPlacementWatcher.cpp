#include "platform/map/MapPlacementWatcher.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace
{
// What a widget around the map goes through that can change where the map lies or what lies
// over it (a faded view changes a property).
bool changesPlacement(QEvent::Type type)
{
    switch (type) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::DynamicPropertyChange:
        return true;
    default:
        return false;
    }
}
} // namespace

MapPlacementWatcher::MapPlacementWatcher(QWidget* map)
    : m_map(map)
{
    m_map->installEventFilter(this);
    if (m_map->isVisible())
        watch();
}

MapPlacementWatcher::~MapPlacementWatcher()
{
    unwatch();
    m_map->removeEventFilter(this);
}

QList<QWidget*> MapPlacementWatcher::watched() const
{
    QList<QWidget*> widgets;
    for (const QPointer<QWidget>& widget : m_watched) {
        if (widget)
            widgets.append(widget);
    }
    return widgets;
}

QList<QWidget*> MapPlacementWatcher::surroundings() const
{
    QList<QWidget*> widgets;
    for (const QWidget* level = m_map; level->parentWidget() && !level->isWindow(); level = level->parentWidget()) {
        QWidget* outer = level->parentWidget();
        widgets.append(outer);
        for (QObject* child : outer->children()) {
            if (auto* other = qobject_cast<QWidget*>(child); other && other != level && !other->isWindow())
                widgets.append(other);
        }
    }
    return widgets;
}

void MapPlacementWatcher::watch()
{
    const QList<QWidget*> now = surroundings();
    // Only what changed is touched: a filter taken off and put back on a widget whose event is
    // being filtered would shift the other filters under Qt's feet.
    for (qsizetype i = m_watched.size() - 1; i >= 0; --i) {
        QWidget* widget = m_watched.at(i);
        if (widget && now.contains(widget))
            continue;
        if (widget)
            widget->removeEventFilter(this);
        m_watched.removeAt(i);
    }
    for (QWidget* widget : now) {
        if (!m_watched.contains(widget)) {
            widget->installEventFilter(this);
            m_watched.append(widget);
        }
    }
}

void MapPlacementWatcher::unwatch()
{
    for (const QPointer<QWidget>& widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
}

void MapPlacementWatcher::childChanged(QChildEvent* event)
{
    auto* child = qobject_cast<QWidget*>(event->child());
    if (event->added()) {
        if (child && child != m_map && !child->isWindow() && !m_watched.contains(child)) {
            child->installEventFilter(this);
            m_watched.append(child);
        }
        return;
    }
    // One of the map's own ancestors leaving is told again as its change of parent.
    if (child && child->isAncestorOf(m_map))
        return;
    for (qsizetype i = m_watched.size() - 1; i >= 0; --i) {
        QWidget* widget = m_watched.at(i);
        if (widget && widget != child)
            continue;
        if (widget)
            widget->removeEventFilter(this);
        m_watched.removeAt(i);
    }
}

void MapPlacementWatcher::mapEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        watch();
        break;
    case QEvent::Hide:
        unwatch();
        break;
    case QEvent::ParentChange:
        if (m_map->isVisible())
            watch();
        else
            unwatch();
        break;
    case QEvent::Move:
        emit placementChanged();
        break;
    default:
        break;
    }
}

bool MapPlacementWatcher::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_map) {
        mapEvent(event);
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    const QEvent::Type type = event->type();
    if (!widget || !changesPlacement(type))
        return false;
    if (widget->isAncestorOf(m_map)) {
        if (type == QEvent::ChildAdded || type == QEvent::ChildRemoved)
            childChanged(static_cast<QChildEvent*>(event));
        else if (type == QEvent::ParentChange)
            watch();
        if (type != QEvent::ChildRemoved && type != QEvent::DynamicPropertyChange) {
            // The place the map has on the screen decides what it draws (its notice keeps to
            // the part shown). And Qt moves an opaque widget that nothing overlaps by copying
            // the pixels it had painted in the window's backing store and painting only the strip
            // it uncovers (QWidgetPrivate::moveRect, its fast move; QT_NO_FAST_MOVE turns it
            // off): a page moved whole, as a screen slides in, carries the map's old pixels
            // along, the notice in slices. The map paints itself whole instead.
            emit placementChanged();
            return false;
        }
    }
    emit surroundingsChanged();
    return false;
}
