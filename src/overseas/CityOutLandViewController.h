#pragma once

#include "overseas/OverseasRegionViewController.h"

// The city picker of the overseas search, for the pick-up and the return city.
class CityOutLandViewController : public OverseasRegionViewController
{
    Q_OBJECT
public:
    static constexpr int kListTag = 28;

    // initWithRegionType:relativeRegionId:sleReturnCountry:sleReturnPiont:
    CityOutLandViewController(int regionType, const QString& relativeRegionId, const QString& sleReturnCountry,
        const QString& sleReturnPiont, QObject* parent = nullptr);
};
