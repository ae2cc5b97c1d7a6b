#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>

class MapAnnotation;
class MapView;
class VncViewer;

// A map as a VNC viewer receives the screen it is on (the run command's display), held against
// its window drawn afresh: what a partial repaint or a copied page leaves behind shows here and
// not in a picture of the window.
class MapOnScreen
{
public:
    MapOnScreen(VncViewer& viewer, MapView* map);

    // Once the tiles asked for are in: the annotation's pin shows on the screen as the window
    // draws it (under the callout's tip while the annotation is chosen) and the notice is whole.
    // On a failure the screen is kept as the picture "map_on_screen_<step>".
    void expectMarked(MapAnnotation* annotation, const QString& step);
    // The same after the first load, a drag over bare map, a double tap that zooms in just below
    // the pin and a tap on the pin that chooses it (a VNC viewer's taps and drags): the steps
    // "loaded", "panned", "zoomed" and "tapped".
    void expectMarkedAfterEachMove(MapAnnotation* annotation);
    // The screen pixel of a point of the map.
    QPoint screenPoint(const QPointF& point) const;

private:
    VncViewer& m_viewer;
    MapView* m_map;
};
