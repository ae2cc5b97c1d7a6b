#pragma once

#include "places/models/Region.h"
#include "platform/base/Trackable.h"

#include <optional>

// Adopted by the screens that hold places: they open a region picker and keep its choice.
class MVTRegionSelectorDelegate : public virtual Trackable
{
public:
    // The client builds the picker for the kind, sets itself as delegate and the held place's
    // id, and pushes it; it refuses with a prompt when a place the list depends on is missing.
    virtual void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>& relativeRegion,
        int type, const std::optional<Region>& selectReturnCounty, const std::optional<Region>& selectedReturnPiont)
        = 0;
    // The place chosen, with the picker's kind.
    virtual void didSelectedRegion(const Region& region, int type) = 0;
};
