#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

// The tiles' notice on a map: where it stands, at the foot of the part of the map the screen
// shows and above whatever of the screen lies over the map there (bars, buttons, panels), and
// whether that place has moved since the notice was last drawn.
class MapNoticeTracker
{
public:
    explicit MapNoticeTracker(QWidget* map);

    // The notice's words, from the settings.
    static QString text();
    // Where the notice goes now, in the map's points; nothing while none of the map shows.
    QRectF rect() const;
    void draw(QPainter& painter);
    // Something around the map changed: the map is painted again if the notice now stands
    // elsewhere than where it was drawn.
    void follow();

private:
    QWidget* m_map;
    QRectF m_drawn;
};
