/*
 * Makes a grant on the spot from the system's random generator and the clock.
 */
#include "platform/ui/KitGrant.h"

#include <QRandomGenerator>

KitGrant KitGrant::make()
{
    QRandomGenerator* random = QRandomGenerator::system();
    KitGrant grant;
    // Four 32-bit numbers, each padded to 8 hex digits, always give 32 characters.
    for (int i = 0; i < 4; ++i)
        grant.accessToken += QStringLiteral("%1").arg(random->generate(), 8, 16, QLatin1Char('0'));
    grant.expirationDate = QDateTime::currentDateTimeUtc().addDays(90);
    // bounded() stops below its limit, so ids run from 1000000000 to 9999999999.
    grant.userID = QString::number(1000000000LL + random->bounded(9000000000LL));
    return grant;
}
