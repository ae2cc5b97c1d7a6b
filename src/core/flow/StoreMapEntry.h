#pragma once

#include <QString>

// One store on the map kit's map, with routes to it, as the store views of the bookings
// open it. The coordinates stay the text the service wrote.
struct StoreMapEntry {
    static constexpr const char* kName = "storeMap";
    QString address;
    QString name;
    QString x;
    QString y;
    QString city;

    bool operator==(const StoreMapEntry&) const = default;
};
