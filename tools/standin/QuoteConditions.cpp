/*
 * Reads the short query keys of a search into conditions and builds a key for telling searches
 * apart. Bad input raises no error: times that cannot be read stay invalid, for hasValidTimes() to
 * catch.
 */
#include "QuoteConditions.h"

#include "StandinRequest.h"

namespace
{

QStringList quoteConditionsListOf(const StandinRequest& request, const char* key)
{
    return request.queryValue(QString::fromLatin1(key)).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

QuoteConditions QuoteConditions::fromListQuery(const StandinRequest& request)
{
    QuoteConditions conditions;
    conditions.rentCityId = request.queryValue(QStringLiteral("rci"));
    conditions.returnCityId = request.queryValue(QStringLiteral("reci"));
    // QuoteMarket::quote() takes differing cities for a one-way rental, so a missing return city
    // has to become the rental city.
    if (conditions.returnCityId.isEmpty())
        conditions.returnCityId = conditions.rentCityId;
    conditions.rentTime = parseTime(request.queryValue(QStringLiteral("rt")));
    conditions.returnTime = parseTime(request.queryValue(QStringLiteral("ret")));
    const QStringList pairs = request.queryValue(QStringLiteral("cp")).split(QLatin1Char('|'));
    // A key without a level is dropped: "Velmora|2|Avis" gives only Velmora at 2. A level that is
    // no number becomes 0.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        conditions.levels.insert(pairs.at(i), pairs.at(i + 1).toInt());
    conditions.cards = quoteConditionsListOf(request, "cd");
    conditions.grears = quoteConditionsListOf(request, "g");
    conditions.seats = quoteConditionsListOf(request, "s");
    conditions.bodies = quoteConditionsListOf(request, "ct");
    conditions.grades = quoteConditionsListOf(request, "gd");
    return conditions;
}

QDateTime QuoteConditions::parseTime(const QString& text)
{
    // Read as day and clock, so that no local daylight-saving gap can lose a time.
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    // Sixteen characters are "yyyy-MM-dd HH:mm"; testing the size first keeps at(10) within the
    // text.
    if (!day.isValid() || text.size() < 16 || text.at(10) != QLatin1Char(' '))
        return QDateTime();
    const QString clock = text.mid(11);
    QTime time = QTime::fromString(clock, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("HH:mm"));
    return time.isValid() ? QDateTime(day, time, Qt::UTC) : QDateTime();
}

QString QuoteConditions::searchKey() const
{
    // Seconds are left out, so 10:00 and 10:00:00 give the same key.
    const QString format = QStringLiteral("yyyyMMddHHmm");
    return rentCityId + QLatin1Char('|') + returnCityId + QLatin1Char('|') + rentTime.toString(format)
        + QLatin1Char('|') + returnTime.toString(format);
}
