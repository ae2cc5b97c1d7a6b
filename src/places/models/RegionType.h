#pragma once

// The kind of a region list; the servers and the pickers speak these numbers.
enum RegionType : int {
    RegionTypePickupCountry = 0,
    RegionTypeReturnCountry = 1,
    RegionTypePickupCity = 2,
    RegionTypePickupPoint = 3,
    RegionTypeResidenceCountry = 4,
    RegionTypeReturnCity = 5,
    RegionTypeReturnPoint = 6,
    // The city of the chauffeur forms; the pick-up city of the airport forms.
    RegionTypeChauffeurCity = 7,
    // The drop-off city of the airport forms.
    RegionTypeChauffeurSecondCity = 8,
    RegionTypeDistrict = 9,
    // The airport picker brings its own list; no region list is loaded for it.
    RegionTypeAirport = 10,
};

// `inOrOutLand` of a region list.
enum RegionSide : int {
    RegionSideInLand = 1,
    RegionSideOutLand = 2,
};
