#pragma once

#include <QString>

// The service paths the start-up asks, for the tests that watch it from either side.
namespace StartupPaths
{
inline const QString kCrash = QStringLiteral("/Interface/iOS/CrashLog.php");
inline const QString kVersion = QStringLiteral("/stat/v130225/GetVersion.php");
inline const QString kUsage = QStringLiteral("/Interface/iOS/Usage.php");
inline const QString kInstallation = QStringLiteral("/stat/v130225/Stat.php");
inline const QString kUpdate = QStringLiteral("/stat/v120920/Update.php");
inline const QString kAdvertising = QStringLiteral("/Interface/AdPictureForMobile.php");
inline const QString kGeocode = QStringLiteral("/maps/api/geocode/json");
inline const QString kOrderDetails = QStringLiteral("/orders/v121128/OrderDetails.php");
} // namespace StartupPaths
