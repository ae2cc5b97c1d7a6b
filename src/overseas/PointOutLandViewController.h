#pragma once

#include "overseas/OverseasRegionViewController.h"

// The pick-up and return point picker of the overseas search.
class PointOutLandViewController : public OverseasRegionViewController
{
    Q_OBJECT
public:
    static constexpr int kListTag = 28;

    // initWithRegionType:relativeRegionId:sleReturnCountry:sleReturnPiont:
    PointOutLandViewController(int regionType, const QString& relativeRegionId, const QString& sleReturnCountry,
        const QString& sleReturnPiont, QObject* parent = nullptr);
};
