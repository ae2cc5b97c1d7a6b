#pragma once

#include <QDateTime>
#include <QString>

// What a sign-in kit hands out after the user granted access: a token made on the phone,
// its expiry and the user's id with the kit. No kit here reaches its service.
struct KitGrant {
    QString accessToken;
    QDateTime expirationDate;
    QString userID;

    // A new token, valid for 90 days, and a user id of ten digits.
    static KitGrant make();
};
