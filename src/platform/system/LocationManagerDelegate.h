#pragma once

#include "platform/base/Trackable.h"

#include <QGeoPositionInfo>

class LocationManager;

// Told of each fix the location manager passes on, and of location errors
// (LocationManager::ErrorCode).
class LocationManagerDelegate : public Trackable
{
public:
    virtual void locationManagerDidUpdateToLocationFromLocation(
        LocationManager* manager, const QGeoPositionInfo& newLocation, const QGeoPositionInfo& oldLocation)
    {
        (void)manager;
        (void)newLocation;
        (void)oldLocation;
    }
    virtual void locationManagerDidFailWithError(LocationManager* manager, int errorCode)
    {
        (void)manager;
        (void)errorCode;
    }
};
