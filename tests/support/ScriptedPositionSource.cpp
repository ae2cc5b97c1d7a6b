/*
 * Builds position fixes stamped with the current UTC time and a horizontal accuracy of 65 metres.
 */
#include "ScriptedPositionSource.h"

#include <QDateTime>

QGeoPositionInfo ScriptedPositionSource::fixAt(double latitude, double longitude)
{
    QGeoPositionInfo fix(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
    fix.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 65.0);
    return fix;
}
