#pragma once

#include "overseas/OverseasRegionViewController.h"

// The country picker: the pick-up and return countries of the overseas search and the country of residence of a
// booking.
class CountryViewController : public OverseasRegionViewController
{
    Q_OBJECT
public:
    static constexpr int kListTag = 29;

    // initWithRegionType:relativeRegionId:sleReturnCountry:sleReturnPiont:
    CountryViewController(int regionType, const QString& relativeRegionId, const QString& sleReturnCountry,
        const QString& sleReturnPiont, QObject* parent = nullptr);
};
