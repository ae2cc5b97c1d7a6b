/*
 * Hands its name, list tag and the caller's region choices to OverseasRegionViewController, adding
 * no behaviour of its own.
 */
#include "overseas/CityOutLandViewController.h"

CityOutLandViewController::CityOutLandViewController(int regionType, const QString& relativeRegionId,
    const QString& sleReturnCountry, const QString& sleReturnPiont, QObject* parent)
    : OverseasRegionViewController(QStringLiteral("CityOutLandViewController"), kListTag, regionType, relativeRegionId,
        sleReturnCountry, sleReturnPiont, parent)
{
}
