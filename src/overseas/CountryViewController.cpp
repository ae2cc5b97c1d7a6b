/*
 * Passes its own name, list tag 29 and the caller's region arguments unchanged to the shared
 * region picker.
 */
#include "overseas/CountryViewController.h"

CountryViewController::CountryViewController(int regionType, const QString& relativeRegionId,
    const QString& sleReturnCountry, const QString& sleReturnPiont, QObject* parent)
    : OverseasRegionViewController(QStringLiteral("CountryViewController"), kListTag, regionType, relativeRegionId,
        sleReturnCountry, sleReturnPiont, parent)
{
}
