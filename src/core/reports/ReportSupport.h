#pragma once

#include <QString>
#include <QVariantMap>

class HttpRequest;

// What the start-up reports and the crash upload share: the app generation, the numbers
// they all send and the reading of their replies.
class ReportSupport
{
public:
    // "301" to "304" are served by the statistics service; other types are older ones,
    // served by the interface service.
    static bool isCurrentAppType();
    static QString appType();
    static QString appTypeOld();
    // The build number as text and as an integer.
    static QString versionNo();
    static int versionNumber();
    // The version text users see.
    static QString shortVersion();
    // The market number as the servers know it: the Info.plist market id plus 2000.
    static QString marketNumber();
    // The service's address for the path with the common parameters as its query.
    static QString urlString(const QString& service, const QString& path);
    // What the statistics service is told of this installation: market, build, push token
    // (left out while none is known), device model, system version and resolution.
    static QVariantMap registration();
    // The form body of a statistics message: its JSON text as the one field "param".
    static QString statisticsBody(const QVariantMap& message);
};
