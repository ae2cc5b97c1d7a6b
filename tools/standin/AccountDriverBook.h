#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>

// The saved drivers and the profile of every account, by mobile number. A new account has
// no driver and an empty profile; the demo account starts with three drivers of different
// ID kinds and a Beijing district.
class AccountDriverBook
{
public:
    explicit AccountDriverBook(const QString& demoMobile);

    // The account's drivers as the list reply's "data": every key a text.
    QJsonArray drivers(const QString& mobile) const;
    // Adds ("id" absent), changes (the account's own "id"; the pairs sent replace the driver,
    // an absent one clears its field) or deletes ("del") one driver. The refusal text, or
    // null with the driver's id.
    QString save(const QString& mobile, const QUrlQuery& pairs, QString* savedId);

    QJsonObject profile(const QString& mobile) const;
    // Sex and home region: the city and one of its districts, known to the city list.
    QString saveProfile(const QString& mobile, const QUrlQuery& pairs);

    // Every account's drivers and profile, and the last id given, for a restarted stand-in.
    QJsonObject saved() const;
    void restore(const QJsonObject& state);

private:
    struct Profile {
        int gender = 0;
        QString cityId;
        QString districtId;
    };

    // A date of the form "y-M-d" (or "y-M" for a month) with or without leading zeros, as
    // "yyyy-MM-dd" ("yyyy-MM"); null when it is no such date.
    static QString normalDate(const QString& text, bool month);

    QHash<QString, QList<QJsonObject>> m_drivers;
    QHash<QString, Profile> m_profiles;
    int m_lastId = 100;
};
