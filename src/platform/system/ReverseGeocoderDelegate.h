/*
 * Receives a geocoder's outcome through two virtual methods with empty bodies, so a delegate
 * overrides just what it needs and an outcome it ignores does nothing.
 */
#pragma once

#include "platform/base/Trackable.h"
#include "platform/system/Placemark.h"

#include <QString>

class ReverseGeocoder;

// Told the one outcome of a reverse geocoding.
class ReverseGeocoderDelegate : public Trackable
{
public:
    virtual void reverseGeocoderDidFindPlacemark(ReverseGeocoder* geocoder, const Placemark& placemark)
    {
        (void)geocoder;
        (void)placemark;
    }
    virtual void reverseGeocoderDidFailWithError(ReverseGeocoder* geocoder, const QString& error)
    {
        (void)geocoder;
        (void)error;
    }
};
