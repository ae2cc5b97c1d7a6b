#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

struct StandinRequest;

// What a quote depends on: the cities, the times, the membership levels and cards, and
// the filters that narrow the cars, as the search and detail queries carry them.
struct QuoteConditions {
    QString rentCityId;
    QString returnCityId;
    // Beijing clock readings, kept in UTC so that no time zone shifts them.
    QDateTime rentTime;
    QDateTime returnTime;
    // Catalogue key to membership level ("cp": key|level|key|level).
    QHash<QString, int> levels;
    // Card ids ("cd").
    QStringList cards;
    // "g", "s", "ct", "gd"; empty means any.
    QStringList grears;
    QStringList seats;
    QStringList bodies;
    QStringList grades;

    // The conditions of a real-time search or list query.
    static QuoteConditions fromListQuery(const StandinRequest& request);
    // "yyyy-MM-dd HH:mm" with or without seconds; invalid otherwise.
    static QDateTime parseTime(const QString& text);

    bool hasValidTimes() const { return rentTime.isValid() && returnTime.isValid() && rentTime < returnTime; }
    // The same search, however its times were written: what a real-time search freshens.
    QString searchKey() const;
};
