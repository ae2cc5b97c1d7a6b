/*
 * Serves the details of an order and cancels orders in the shared book. Both handlers look the
 * order up by its number first and refuse an unknown one. Details pass through shown(), which
 * takes the order as the book words it and, for a sample, shifts its dates by the days between a
 * fixed sample day and today. The shift works on a copy and is computed anew per call, so the book
 * keeps its original dates and the shown ones move on at midnight in Beijing. Cancelling writes a
 * flag into the book, which later details then reflect.
 */
#include "OrderService.h"

#include "StandinServer.h"

#include "platform/system/BeijingTime.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>

namespace
{

const QString kOrderServiceText = QStringLiteral("text");
const QString kOrderServicePath = QStringLiteral("/orders/v121128/OrderDetails.php");
const QString kCancelPath = QStringLiteral("/orders/v121128/OrderCancel.php");
// The sample orders are dated as if today were this day.
const QDate kSampleDay(2013, 11, 5);
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Today by Beijing's calendar, whatever the machine's time zone: at 17:00 UTC on the 5th it is
// already the 6th there.
QDate beijingToday()
{
    return QDateTime::currentDateTimeUtc().toTimeZone(BeijingTime::zone()).date();
}

// Date, time and seconds since 1970 of a Beijing time, as the itinerary carries them.
void orderServicePutTime(QJsonObject& itinerary, const QString& prefix, const QDate& date, const QTime& time)
{
    // Date and time are read as Beijing wall-clock time, so the seconds name the same moment as
    // the two texts. With the prefix "p" the keys written are "pd", "pt" and "pts".
    const QDateTime moment = BeijingTime::at(date, time);
    itinerary.insert(prefix + QStringLiteral("d"), date.toString(kDateFormat));
    itinerary.insert(prefix + QStringLiteral("t"), time.toString(QStringLiteral("HH:mm")));
    itinerary.insert(prefix + QStringLiteral("ts"), static_cast<double>(moment.toSecsSinceEpoch()));
}

// A day of the price list, "11月8日", moved by the days; its year is the one that puts it
// within half a year of the sample day.
QString movedDayLabel(const QString& label, qint64 days)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)月(\\d+)日$"));
    const QRegularExpressionMatch match = pattern.match(label);
    // Built before the match is checked, which does no harm: without a match the captures read as
    // 0 and the date is invalid.
    QDate date(kSampleDay.year(), match.captured(1).toInt(), match.captured(2).toInt());
    if (!match.hasMatch() || !date.isValid())
        return label;
    // The label has no year, and the year matters when the shift crosses a leap day. Half a year
    // before the sample day is 2013-05-05, so "1月3日" is taken as 2014, while "11月8日" stays in
    // 2013.
    if (date < kSampleDay.addMonths(-6))
        date = date.addYears(1);
    // Real dates carry over month ends: "11月8日" moved by 30 days becomes "12月8日".
    date = date.addDays(days);
    return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
}

// Every date of a sample order moved from the sample day to today.
void moveToToday(QJsonObject& order)
{
    // On 2013-11-15 this is 10, so a pick-up on 2013-11-08 shows as 2013-11-18. The one shift
    // serves all dates of the order, which keeps the distances between them.
    const qint64 days = kSampleDay.daysTo(beijingToday());
    QJsonObject itinerary = order.value(QStringLiteral("li")).toObject();
    for (const QString& prefix : {QStringLiteral("p"), QStringLiteral("d")}) {
        const QDate date = QDate::fromString(itinerary.value(prefix + QStringLiteral("d")).toString(), kDateFormat);
        const QTime time = QTime::fromString(itinerary.value(prefix + QStringLiteral("t")).toString(), "HH:mm");
        // If either the date or the time cannot be read, all three values of that end stay as they
        // are.
        if (date.isValid() && time.isValid())
            orderServicePutTime(itinerary, prefix, date.addDays(days), time);
    }
    // The JSON objects and arrays taken out above are copies, so each has to be put back for its
    // changes to count; the same holds for the price days and "c" below.
    order.insert(QStringLiteral("li"), itinerary);

    QJsonObject cost = order.value(QStringLiteral("c")).toObject();
    QJsonArray priceDays = cost.value(QStringLiteral("di")).toArray();
    for (qsizetype i = 0; i < priceDays.size(); ++i) {
        QJsonObject day = priceDays.at(i).toObject();
        day.insert(QStringLiteral("d"), movedDayLabel(day.value(QStringLiteral("d")).toString(), days));
        priceDays.replace(i, day);
    }
    cost.insert(QStringLiteral("di"), priceDays);
    order.insert(QStringLiteral("c"), cost);

    // The time of booking, "yyyy-MM-dd HH:mm:ss": its day moves, its time stays.
    const QString booked = order.value(QStringLiteral("at")).toString();
    const QDate bookedDay = QDate::fromString(booked.left(10), kDateFormat);
    // mid(10) starts at the blank after the date, so "2013-11-05 09:30:00" keeps " 09:30:00"
    // unchanged. An unreadable booking time is left alone.
    if (bookedDay.isValid())
        order.insert(QStringLiteral("at"), bookedDay.addDays(days).toString(kDateFormat) + booked.mid(10));
}

} // namespace

OrderService::OrderService(OrderBook& book, std::function<QString(const StandinRequest&)> sessionOf)
    : m_book(book)
    , m_sessionOf(std::move(sessionOf))
{
}

void OrderService::registerRoutes(StandinServer& server)
{
    server.route(kOrderServicePath, kOrderServiceText, this, &OrderService::details);
    server.route(kCancelPath, kOrderServiceText, [this](const StandinRequest& request) { return cancel(request); });
}

QJsonObject OrderService::shown(const OrderBook::Order& entry)
{
    QJsonObject order = OrderBook::details(entry);
    // Orders booked with real dates must skip the shift, or they would drift away from the day
    // that was chosen.
    if (!entry.datedAsBooked)
        moveToToday(order);
    return order;
}

StandinReply OrderService::details(const StandinRequest& request) const
{
    const OrderBook::Order* entry = m_book.find(request.queryValue(QStringLiteral("sn")));
    if (!entry)
        return StandinReply::refusal(kOrderServiceText, QStringLiteral("订单不存在，请核对订单号"));
    QJsonObject order = shown(*entry);
    QJsonObject reply{{QStringLiteral("success"), true}};
    // A look-up by telephone must name the telephone the order was placed with.
    const QString phone = request.queryValue(QStringLiteral("mp"));
    const QString booked = order.value(QStringLiteral("ui")).toObject().value(QStringLiteral("prm")).toString();
    // The telephone is checked only when the request names one; without "mp" the number alone is
    // enough.
    if (!phone.isEmpty() && phone != booked)
        return StandinReply::refusal(kOrderServiceText, QStringLiteral("手机号码与订单不符"));
    reply.insert(QStringLiteral("data"), order);
    return StandinReply::json(reply);
}

StandinReply OrderService::cancel(const StandinRequest& request)
{
    // Points into the book itself, so the flag set below is what later look-ups find.
    OrderBook::Order* order = m_book.find(request.queryValue(QStringLiteral("sn")));
    if (!order)
        return StandinReply::refusal(kOrderServiceText, QStringLiteral("订单不存在，请核对订单号"));
    const QString mobile = m_sessionOf ? m_sessionOf(request) : QString();
    const QString telephone = request.queryValue(QStringLiteral("mp"));
    const QString device = request.queryValue(QStringLiteral("i"));
    // One of the three proofs is enough. Each first demands a value that is not empty: a guest
    // order has no owner and a request may carry no session, and two empty texts would otherwise
    // count as a match.
    const bool mayCancel = (!order->owner.isEmpty() && mobile == order->owner)
        || (!telephone.isEmpty() && telephone == order->telephone) || (!device.isEmpty() && device == order->device);
    // Checked before the order's state, so a caller without permission gets this answer for
    // cancelled and finished orders too.
    if (!mayCancel)
        return StandinReply::refusal(kOrderServiceText, QStringLiteral("无权取消此订单"));
    if (order->cancelled)
        return StandinReply::refusal(kOrderServiceText, QStringLiteral("订单已取消"));
    if (order->finished)
        return StandinReply::refusal(kOrderServiceText, QStringLiteral("订单已完成，不能取消"));
    // Just the flag changes; the stored data stay as booked, and the new status comes from the
    // flag when details are next made.
    order->cancelled = true;
    return StandinReply::json({{QStringLiteral("success"), true},
        {QStringLiteral("data"),
            QJsonObject{{QStringLiteral("sn"), order->data.value(QStringLiteral("sn"))},
                {QStringLiteral("st"), QStringLiteral("已取消")}}}});
}
