#pragma once

#include "platform/base/Trackable.h"
#include "platform/map/models/MapAddrInfo.h"
#include "platform/map/models/MapPoiResult.h"
#include "platform/map/models/MapRouteResult.h"

#include <QList>

class MapSearch;

// Told the outcome of each search that started: error 0 with the result, or 2 (no reply),
// 3 (unreadable reply), 4 (the start was not found), 100 (nothing found).
class MapSearchDelegate : public virtual Trackable
{
public:
    virtual void onGetTransitRouteResult(MapSearch* search, const MapRouteResult& result, int error)
    {
        (void)search;
        (void)result;
        (void)error;
    }
    virtual void onGetDrivingRouteResult(MapSearch* search, const MapRouteResult& result, int error)
    {
        (void)search;
        (void)result;
        (void)error;
    }
    virtual void onGetWalkingRouteResult(MapSearch* search, const MapRouteResult& result, int error)
    {
        (void)search;
        (void)result;
        (void)error;
    }
    virtual void onGetAddrResult(MapSearch* search, const MapAddrInfo& result, int error)
    {
        (void)search;
        (void)result;
        (void)error;
    }
    // The pages found (one per search); type 0 for a search near a point.
    virtual void onGetPoiResult(MapSearch* search, const QList<MapPoiResult>& poiResultList, int type, int error)
    {
        (void)search;
        (void)poiResultList;
        (void)type;
        (void)error;
    }
};
