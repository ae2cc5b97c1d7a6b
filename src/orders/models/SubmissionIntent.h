#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class DaijiaOrderListItem;
class OrderWListItem;

// What a booking asks for, kept apart from the form that sends it: which road books it, the car
// or quote, the firm, the times and the stores or places. Two submissions of the same intent
// book the same thing, whoever is the contact, so an unknown outcome of one is asked about
// before the other is sent, whichever form sends it. A field left empty is one the road does
// not name.
struct SubmissionIntent {
    QString road;
    QString car;
    // The quote's gearbox as the service names it ("AT", "MT"), which the order's details name
    // where the order lists do not.
    QString gearbox;
    QString firm;
    // The overseas supplier's site, as the overseas lists name it.
    QString site;
    // The chauffeur service's type ("4", "6", "7").
    QString serviceType;
    QString rentTime;
    QString returnTime;
    QString rentPlace;
    QString returnPlace;
    // The telephone the order is booked under, by which a guest's orders are listed. Not part of
    // what is booked: the same car with another telephone may be the order already made.
    QString contact;

    // Not part of what is asked for: the order numbers the app knew before this one was sent,
    // none of which can be it, and when it was sent.
    QStringList knownOrders;
    QDateTime sentAt;

    // No road, as the kept record would write it.
    bool isEmpty() const;
    bool isOverseas() const { return road == QLatin1String("overseas"); }
    // The same road, car, firm, times and places, compared as the kept record writes them.
    bool sameIntent(const SubmissionIntent& other) const;
    // Whether a listed order can be this submission's: not known before it was sent, placed
    // since, and naming what was sent wherever the list names it.
    bool matches(const DaijiaOrderListItem& listed) const;
    bool matches(const OrderWListItem& listed) const;
    // Whether a domestic order's own details ("data" of its details reply) can be this
    // submission's: car, gearbox, firm, stores and times, wherever both name them.
    bool fitsDetails(const QVariantMap& details) const;

    QVariantMap toMap() const;
    static SubmissionIntent fromMap(const QVariantMap& map);

    // Two Beijing times in the forms the lists and forms write ("2026-12-20 10:00", with seconds,
    // with "/" or 年月日, a weekday between date and time) name the same minute.
    static bool sameMinute(const QString& listed, const QString& booked);
    // Two names of one car or firm: equal once blanks are dropped, or one holds the other.
    static bool sameName(const QString& listed, const QString& booked);
    // The time an order was placed, as the lists give it; invalid when it cannot be read.
    static QDateTime listedTime(const QString& text);

private:
    bool isNew(const QString& orderNo, const QString& placed) const;
};
