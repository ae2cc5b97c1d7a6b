#pragma once

#include <QString>

// One store on the system map with directions, found by its address, as the store views of
// the bookings open it where the map kit is not offered.
struct StoreSystemMapEntry {
    static constexpr const char* kName = "storeSystemMap";
    QString address;
    QString name;

    bool operator==(const StoreSystemMapEntry&) const = default;
};
