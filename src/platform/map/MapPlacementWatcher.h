#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QChildEvent;
class QWidget;

// Tells a map when where it lies on the screen changes: it moved, or one of its ancestors moved,
// changed size, showed, hid, changed parent or order or gained a child (placementChanged), or
// something else at one of its levels came, went, moved or faded (surroundingsChanged).
//
// While the map shows it watches its ancestors and their other children; it starts when the map
// shows or changes parent, and lets go of all of them when the map hides.
class MapPlacementWatcher : public QObject
{
    Q_OBJECT
public:
    explicit MapPlacementWatcher(QWidget* map);
    ~MapPlacementWatcher() override;

    // The widgets watched now: none while the map is hidden.
    QList<QWidget*> watched() const;

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void placementChanged();
    void surroundingsChanged();

private:
    // The widgets whose place decides what the map draws where: its ancestors up to its window
    // and every other widget at each of their levels (one under the map today may be raised).
    QList<QWidget*> surroundings() const;
    // Watches what surrounds the map now, letting go of what no longer does.
    void watch();
    void unwatch();
    // A child came to or left one of the map's ancestors.
    void childChanged(QChildEvent* event);
    void mapEvent(QEvent* event);

    QWidget* m_map;
    QList<QPointer<QWidget>> m_watched;
};
