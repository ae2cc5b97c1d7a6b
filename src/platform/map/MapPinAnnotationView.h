/*
 * Adds a pin colour and a drop flag to an annotation view; setting the colour replaces image and
 * centre offset.
 */
#pragma once

#include "platform/map/MapAnnotationView.h"

// The map's pin: its needle's tip stands on the annotation's point.
class MapPinAnnotationView : public MapAnnotationView
{
    Q_OBJECT
public:
    // The values index setPinColor's image table, so they run from 0 without gaps.
    enum PinColor { PinColorRed = 0, PinColorGreen, PinColorPurple };

    MapPinAnnotationView(MapAnnotation* annotation, const QString& reuseIdentifier, QWidget* parent = nullptr);

    PinColor pinColor() const { return m_pinColor; }
    void setPinColor(PinColor color);
    bool animatesDrop() const { return m_animatesDrop; }
    void setAnimatesDrop(bool animates) { m_animatesDrop = animates; }

private:
    PinColor m_pinColor = PinColorRed;
    bool m_animatesDrop = false;
};
