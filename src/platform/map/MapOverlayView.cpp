/*
 * Keeps the overlay through a weak reference, without owning it.
 */
#include "platform/map/MapOverlayView.h"

MapOverlayView::MapOverlayView(MapOverlay* overlay)
    : m_overlay(overlay)
{
}
