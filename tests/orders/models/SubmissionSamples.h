#pragma once

#include "LoopbackServer.h"

#include "orders/models/SubmissionIntent.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTimeZone>

// One booking as its form would submit it, and the account's order list as the look-up after
// a lost answer reads it.
namespace SubmissionSamples
{
// Beijing time now (or so many seconds from now), as the lists write when an order was placed.
inline QString beijingNow(int secondsFromNow = 0)
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(secondsFromNow)
        .toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Shanghai")))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A listed order of bookedIntent().
inline QJsonObject bookedRow(const QString& sn, const QString& status, const QString& placedAt)
{
    return QJsonObject{{"sn", sn}, {"otp", 3}, {"stn", status}, {"cn", "大众 速腾"}, {"cpn", "Velmora租车"},
        {"rt", "2026-12-20 10:00"}, {"ret", "2026-12-22 10:00"}, {"pr", "浦东机场店"}, {"dr", "虹桥站店"},
        {"at", placedAt}, {"mp", "13800138000"}};
}

inline LoopbackResponse listOf(const QJsonArray& rows)
{
    return LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", true}, {"data", rows}}).toJson());
}

inline SubmissionIntent bookedIntent()
{
    SubmissionIntent intent;
    intent.road = QStringLiteral("velmora");
    intent.car = QStringLiteral("大众速腾 1.6L 自动");
    intent.gearbox = QStringLiteral("AT");
    intent.firm = QStringLiteral("Velmora租车");
    intent.rentTime = QStringLiteral("2026-12-20 10:00");
    intent.returnTime = QStringLiteral("2026-12-22 10:00");
    intent.rentPlace = QStringLiteral("浦东机场店");
    intent.returnPlace = QStringLiteral("虹桥站店");
    intent.contact = QStringLiteral("13800138000");
    return intent;
}
} // namespace SubmissionSamples
