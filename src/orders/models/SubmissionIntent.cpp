/*
 * Tells whether two descriptions name the same booking. sameIntent sets one intent against another
 * in stored form; matches sets it against a row of an order list and fitsDetails against an
 * order's own details, where the pick-up time must be readable and agree to the minute before
 * names are compared. Times written as text go through listedTime, which reads them as Beijing
 * time. toMap, fromMap and sameIntent walk the fields by index through two parallel tables, so the
 * key order and the field order must change together.
 */
#include "orders/models/SubmissionIntent.h"

#include "orders/models/DaijiaOrderListItem.h"
#include "orders/models/OrderWListItem.h"
#include "platform/base/PlistXml.h"
#include "platform/system/BeijingTime.h"

#include <QRegularExpression>

#include <iterator>

namespace
{
// The lists and the device may disagree on the clock by this much.
constexpr qint64 kSubmissionIntentClockSlackSeconds = 60;

// What is booked first; the contact, kept for the look-up by telephone, last.
const char* const kSubmissionIntentKeys[] = {"road", "car", "gearbox", "firm", "site", "serviceType", "rentTime",
    "returnTime", "rentPlace", "returnPlace", "contact"};
// Eleven keys less the last leaves indexes 0 to 9 for sameIntent; contact, at index 10, is stored
// but not compared. A key added after contact would bring contact into the comparison.
constexpr int kSubmissionIntentBookedKeys = int(std::size(kSubmissionIntentKeys)) - 1;

// Gives the field that stands at the same index in kSubmissionIntentKeys. The index is not
// checked, and the pointer leads into the caller's intent, so it is good only while that object
// lives.
QString* intentField(SubmissionIntent& intent, int index)
{
    QString* fields[] = {&intent.road, &intent.car, &intent.gearbox, &intent.firm, &intent.site, &intent.serviceType,
        &intent.rentTime, &intent.returnTime, &intent.rentPlace, &intent.returnPlace, &intent.contact};
    return fields[index];
}

// A field as the kept record gives it back: an intent kept on disk is the same one again.
QString storedField(const QString& text)
{
    return PlistXml::storedText(text).trimmed();
}

// Keeps the digits alone, so "138-0000" and "138 0000" compare equal. A country prefix adds digits
// and makes two numbers differ.
QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// A field the intent names and the list names too must agree; one either leaves out cannot
// tell this order from another.
bool agrees(const QString& listed, const QString& booked, bool (*same)(const QString&, const QString&))
{
    if (listed.trimmed().isEmpty() || booked.trimmed().isEmpty())
        return true;
    return same(listed, booked);
}

bool sameTelephone(const QString& listed, const QString& booked)
{
    return digitsOf(listed) == digitsOf(booked);
}

bool sameText(const QString& listed, const QString& booked)
{
    return listed.trimmed() == booked.trimmed();
}

// The overseas lists name a site "tj" or "ha"; every other site books as "ct".
QString siteKind(const QString& site)
{
    // Two sites that are neither "tj" nor "ha" count as the same kind, since both become "ct".
    return site == QLatin1String("tj") || site == QLatin1String("ha") ? site : QStringLiteral("ct");
}
} // namespace

bool SubmissionIntent::isEmpty() const
{
    return storedField(road).isEmpty();
}

bool SubmissionIntent::sameIntent(const SubmissionIntent& other) const
{
    // Copies, because intentField hands out writable pointers and both intents are const here.
    SubmissionIntent self = *this;
    SubmissionIntent that = other;
    for (int i = 0; i < kSubmissionIntentBookedKeys; ++i) {
        if (storedField(*intentField(self, i)) != storedField(*intentField(that, i)))
            return false;
    }
    // Two intents without a road are never the same, even when each field agrees, so a blank
    // intent cannot match or remove a kept one.
    return !isEmpty();
}

bool SubmissionIntent::isNew(const QString& orderNo, const QString& placed) const
{
    // A number known before sending belongs to an earlier order, whatever time the list gives.
    if (orderNo.isEmpty() || knownOrders.contains(orderNo))
        return false;
    const QDateTime at = listedTime(placed);
    // A list without the time of placing cannot rule the order out.
    if (!at.isValid() || !sentAt.isValid())
        return true;
    // Sent at 10:00:30, an order placed at 09:59:30 still counts as new and one placed at 09:59:29
    // does not.
    return at >= sentAt.addSecs(-kSubmissionIntentClockSlackSeconds);
}

bool SubmissionIntent::matches(const DaijiaOrderListItem& listed) const
{
    if (isOverseas() || !isNew(listed.orderNo(), listed.date()))
        return false;
    // The times are what a booking is most surely known by: a list without them matches nothing.
    if (!sameMinute(listed.rentDate(), rentTime))
        return false;
    // The return time is compared only when both sides have one; a listed text that is there but
    // cannot be read as a time fails the match.
    if (!returnTime.isEmpty() && !agrees(listed.returnDate(), returnTime, sameMinute))
        return false;
    return agrees(listed.carName(), car, sameName) && agrees(listed.companyName(), firm, sameName)
        && agrees(listed.serviceTypeID(), serviceType, sameText) && agrees(listed.rentStoreName(), rentPlace, sameName)
        && agrees(listed.returnStoreName(), returnPlace, sameName) && agrees(listed.phone(), contact, sameTelephone);
}

bool SubmissionIntent::matches(const OrderWListItem& listed) const
{
    if (!isOverseas() || !isNew(listed.orderNo(), listed.date()))
        return false;
    // Stricter than the domestic match: both times and the car must be present and agree, so a
    // blank one on either side rules the order out.
    if (!sameMinute(listed.rentDate(), rentTime) || !sameMinute(listed.returnDate(), returnTime)
        || !sameName(listed.carName(), car))
        return false;
    if (!listed.site().isEmpty() && !site.isEmpty() && siteKind(listed.site()) != siteKind(site))
        return false;
    return agrees(listed.supplier(), firm, sameName) && agrees(listed.rentStoreName(), rentPlace, sameName)
        && agrees(listed.returnStoreName(), returnPlace, sameName);
}

bool SubmissionIntent::fitsDetails(const QVariantMap& details) const
{
    if (isOverseas())
        return false;
    const auto group = [&details](const char* key) { return details.value(QString::fromLatin1(key)).toMap(); };
    // Takes a string or anything that converts to a number as text; a missing key or a nested map
    // gives an empty string, which agrees() passes over.
    const auto text = [](const QVariantMap& map, const char* key) {
        const QVariant value = map.value(QString::fromLatin1(key));
        return value.typeId() == QMetaType::QString || value.canConvert<double>() ? value.toString() : QString();
    };
    const QVariantMap itinerary = group("li");
    const QVariantMap car = group("ci");
    // Date and time come as separate values and are joined into the form listedTime reads, such as
    // "2026-12-20 10:00". With both missing only a blank remains, which sameMinute refuses.
    const QString pickUp = text(itinerary, "pd") + QLatin1Char(' ') + text(itinerary, "pt");
    const QString dropOff = text(itinerary, "dd") + QLatin1Char(' ') + text(itinerary, "dt");
    // The time is what a booking is most surely known by: details without it fit nothing.
    if (!sameMinute(pickUp, rentTime))
        return false;
    if (!returnTime.isEmpty() && !text(itinerary, "dd").isEmpty() && !sameMinute(dropOff, returnTime))
        return false;
    // The two parts of the car's name are joined without a blank, which does no harm because
    // sameName drops blanks on both sides.
    return agrees(text(car, "bn") + text(car, "cn"), this->car, sameName) && agrees(text(car, "cg"), gearbox, sameText)
        && agrees(text(group("c"), "pn"), firm, sameName)
        && agrees(text(itinerary.value(QStringLiteral("pi")).toMap(), "n"), rentPlace, sameName)
        && agrees(text(itinerary.value(QStringLiteral("di")).toMap(), "n"), returnPlace, sameName);
}

QVariantMap SubmissionIntent::toMap() const
{
    QVariantMap map;
    SubmissionIntent self = *this;
    for (int i = 0; i < int(std::size(kSubmissionIntentKeys)); ++i)
        map.insert(QString::fromLatin1(kSubmissionIntentKeys[i]), *intentField(self, i));
    map.insert(QStringLiteral("knownOrders"), knownOrders);
    map.insert(QStringLiteral("sentAt"), sentAt.toUTC().toString(Qt::ISODate));
    return map;
}

SubmissionIntent SubmissionIntent::fromMap(const QVariantMap& map)
{
    SubmissionIntent intent;
    for (int i = 0; i < int(std::size(kSubmissionIntentKeys)); ++i) {
        const QVariant value = map.value(QString::fromLatin1(kSubmissionIntentKeys[i]));
        // A value of another type leaves the field empty instead of failing the whole intent.
        if (value.typeId() == QMetaType::QString)
            *intentField(intent, i) = value.toString();
    }
    for (const QVariant& orderNo : map.value(QStringLiteral("knownOrders")).toList()) {
        if (orderNo.typeId() == QMetaType::QString && !orderNo.toString().isEmpty())
            intent.knownOrders.append(orderNo.toString());
    }
    // A missing or unreadable time gives an invalid sentAt, and isNew then goes by the known order
    // numbers alone.
    intent.sentAt = QDateTime::fromString(map.value(QStringLiteral("sentAt")).toString(), Qt::ISODate);
    return intent;
}

QDateTime SubmissionIntent::listedTime(const QString& text)
{
    // The \D* steps over whatever stands between date and time, such as a blank or a weekday:
    // "2026年12月20日 周日 10:00" gives 2026, 12, 20, 10 and 00. The time is optional as a whole, and
    // its seconds again within it.
    static const QRegularExpression pattern(
        QStringLiteral(R"((\d{4})[-/.年](\d{1,2})[-/.月](\d{1,2})日?\D*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?)?)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return QDateTime();
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Groups that took no part are empty and convert to 0, so a date alone reads as 00:00:00.
    // Numbers out of range, such as month 13, pass the pattern and are caught by the validity
    // check below.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // The lists give Beijing times; the machine's zone must not move them.
    return BeijingTime::at(date, time);
}

bool SubmissionIntent::sameMinute(const QString& listed, const QString& booked)
{
    const QDateTime at = listedTime(listed);
    const QDateTime wanted = listedTime(booked);
    if (!at.isValid() || !wanted.isValid())
        return false;
    // Seconds are left out: "10:00:45" and "10:00" are the same minute.
    return at.date() == wanted.date() && at.time().hour() == wanted.time().hour()
        && at.time().minute() == wanted.time().minute();
}

bool SubmissionIntent::sameName(const QString& listed, const QString& booked)
{
    QString a = listed;
    QString b = booked;
    a.remove(QRegularExpression(QStringLiteral("\\s")));
    b.remove(QRegularExpression(QStringLiteral("\\s")));
    // An empty text is contained in every other, so without this check a blank name would match
    // anything.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a == b || a.contains(b) || b.contains(a);
}
