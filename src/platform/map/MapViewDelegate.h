#pragma once

#include "platform/base/Trackable.h"

#include <QList>

class MapAnnotation;
class MapAnnotationView;
class MapOverlay;
class MapOverlayView;
class MapUserLocation;
class MapView;
class UIControl;

// What a map asks of and tells the screen that shows it; every operation is optional.
class MapViewDelegate : public virtual Trackable
{
public:
    // A view for the annotation (from the map's reuse queue or new, taken by the map), or
    // nothing for the map's own: a red pin, or the blue dot of the user's position.
    virtual MapAnnotationView* mapViewViewForAnnotation(MapView* mapView, MapAnnotation* annotation)
    {
        (void)mapView;
        (void)annotation;
        return nullptr;
    }
    // Views made for annotations that came into sight, told once they stand in place.
    virtual void mapViewDidAddAnnotationViews(MapView* mapView, const QList<MapAnnotationView*>& views)
    {
        (void)mapView;
        (void)views;
    }
    // How to draw an overlay (taken by the map); nothing draws nothing.
    virtual MapOverlayView* mapViewViewForOverlay(MapView* mapView, MapOverlay* overlay)
    {
        (void)mapView;
        (void)overlay;
        return nullptr;
    }
    virtual void mapViewRegionWillChangeAnimated(MapView* mapView, bool animated)
    {
        (void)mapView;
        (void)animated;
    }
    virtual void mapViewRegionDidChangeAnimated(MapView* mapView, bool animated)
    {
        (void)mapView;
        (void)animated;
    }
    // Every fix while the map shows the user's location.
    virtual void mapViewDidUpdateUserLocation(MapView* mapView, MapUserLocation* userLocation)
    {
        (void)mapView;
        (void)userLocation;
    }
    virtual void mapViewDidSelectAnnotationView(MapView* mapView, MapAnnotationView* view)
    {
        (void)mapView;
        (void)view;
    }
    virtual void mapViewDidDeselectAnnotationView(MapView* mapView, MapAnnotationView* view)
    {
        (void)mapView;
        (void)view;
    }
    // The accessory of a callout was tapped.
    virtual void mapViewAnnotationViewCalloutAccessoryControlTapped(
        MapView* mapView, MapAnnotationView* view, UIControl* control)
    {
        (void)mapView;
        (void)view;
        (void)control;
    }
};
