#pragma once

#include <QString>

// What a reverse geocoder knows of a place; a null text is a part it does not know.
struct Placemark {
    QString country;
    QString locality;
    QString thoroughfare;
    QString subThoroughfare;
};
