#pragma once

#include "platform/map/models/MapAddrInfo.h"

#include <QByteArray>

// Replies of a Nominatim server (format "jsonv2"), in its own datum (WGS-84).
class NominatimReader
{
public:
    // "/search": a list of places, the first one taken; an empty list is 100.
    static int parseSearch(const QByteArray& body, MapAddrInfo& result);
    // "/reverse": one place, or an object with "error" (100).
    static int parseReverse(const QByteArray& body, MapAddrInfo& result);

private:
    static int readPlace(const QJsonObject& place, MapAddrInfo& result);
};
