#pragma once

#include "StandinReply.h"

#include <QString>

class StandinServer;
struct StandinRequest;

// The photos of a car series on the main web site: the list "/database/api/series_pic.php"
// with "sid", and the photos it names, drawn on request. Every series has three to five
// photos, except those whose id ends in 0, which have none; an id below 1 or that is no
// number is refused.
class CarSeriesPictureService
{
public:
    static const QString kListPath;
    static const QString kPhotoPath;

    void registerRoutes(StandinServer& server);

    // How many photos the series has.
    static int photoCount(int seriesId);

private:
    StandinReply photoList(const StandinRequest& request) const;
    StandinReply photo(const StandinRequest& request) const;
};
