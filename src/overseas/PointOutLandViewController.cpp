/*
 * Binds the region picker to its own interface file and list tag, and passes the region choices on
 * to the base.
 */
#include "overseas/PointOutLandViewController.h"

PointOutLandViewController::PointOutLandViewController(int regionType, const QString& relativeRegionId,
    const QString& sleReturnCountry, const QString& sleReturnPiont, QObject* parent)
    : OverseasRegionViewController(QStringLiteral("PointOutLandViewController"), kListTag, regionType, relativeRegionId,
        sleReturnCountry, sleReturnPiont, parent)
{
}
