/*
 * Collects the conditions of a self-drive search and turns them into query maps and query strings.
 * The add methods store ids and numbers as text, the obtain methods join them into one text per
 * condition, and paramDict picks the keys for each of the three query forms. Its values pass
 * through setValue, so an empty condition leaves its key out instead of sending it blank. The
 * queries read the page and session as they stand, so both must be set before a further page is
 * asked for.
 */
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/ValueText.h"

namespace
{

// Ids 3 and 5 give "3,5"; an empty list gives a null text, which setValue then drops.
QString joinedOrNothing(const QStringList& items)
{
    return items.isEmpty() ? QString() : items.join(QLatin1Char(','));
}

// A ready "1" beats a collection of 2 and 3: the result is "1", not a merge of the two.
QString readyOr(const QString& ready, const QString& fallback)
{
    return ready.isEmpty() ? fallback : ready;
}

} // namespace

void SelfDriveRequestParam::addCompanyWithName(const QString& name, const QString& levelString)
{
    // A name added twice keeps the later level, whereas the card, grear, seat and area lists keep
    // duplicates.
    m_companies.insert(name, levelString);
}

void SelfDriveRequestParam::addCompanyWithName(const QString& name, int level)
{
    addCompanyWithName(name, ValueText::stringFromInt(level));
}

void SelfDriveRequestParam::addBankCardWithId(int cardId)
{
    m_bankCards.append(ValueText::stringFromInt(cardId));
}

void SelfDriveRequestParam::addAirCardWithId(int cardId)
{
    m_airCards.append(ValueText::stringFromInt(cardId));
}

void SelfDriveRequestParam::addOtherCardWithId(int cardId)
{
    m_otherCards.append(ValueText::stringFromInt(cardId));
}

void SelfDriveRequestParam::addGrear(int grear)
{
    m_grears.append(ValueText::stringFromInt(grear));
}

void SelfDriveRequestParam::addSeat(int seat)
{
    m_seats.append(ValueText::stringFromInt(seat));
}

void SelfDriveRequestParam::addArea(const QString& area)
{
    m_areas.append(area);
}

// A ready text outlasts this call and still wins, so obtainGrearsParam goes on returning it until
// the text itself is set to empty.
void SelfDriveRequestParam::clearAll()
{
    clearCompanies();
    clearBankCards();
    clearAirCards();
    clearOtherCards();
    clearGrears();
    clearSeats();
    clearAreas();
}

QString SelfDriveRequestParam::obtainCompaniesParam() const
{
    if (!m_companiesParam.isEmpty())
        return m_companiesParam;
    QStringList pairs;
    // QMap walks its keys in sorted order, so the text does not depend on the order in which
    // companies were added.
    for (auto it = m_companies.constBegin(); it != m_companies.constEnd(); ++it)
        pairs << it.key() + QLatin1Char('|') + it.value();
    // The same bar parts a name from its level and one pair from the next: A with 1 and B with 2
    // give "A|1|B|2", to be read two by two.
    return pairs.isEmpty() ? QString() : pairs.join(QLatin1Char('|'));
}

QString SelfDriveRequestParam::obtainBankCardsParam() const
{
    return joinedOrNothing(m_bankCards);
}

QString SelfDriveRequestParam::obtainAirCardsParam() const
{
    return joinedOrNothing(m_airCards);
}

QString SelfDriveRequestParam::obtainOtherCardsParam() const
{
    return joinedOrNothing(m_otherCards);
}

QString SelfDriveRequestParam::obtainAreasParam() const
{
    return joinedOrNothing(m_areas);
}

QString SelfDriveRequestParam::obtainGrearsParam() const
{
    return readyOr(m_grearsParam, joinedOrNothing(m_grears));
}

QString SelfDriveRequestParam::obtainSeatsParam() const
{
    return readyOr(m_seatsParam, joinedOrNothing(m_seats));
}

QString SelfDriveRequestParam::obtainAllCardIdsParam() const
{
    if (!m_cardIdsParam.isEmpty())
        return m_cardIdsParam;
    QStringList parts;
    for (const QString& part : {obtainBankCardsParam(), obtainAirCardsParam(), obtainOtherCardsParam()}) {
        // Skipping empty groups avoids stray commas: bank cards 3 and 5, no air cards and other
        // card 9 give "3,5,9".
        if (!part.isEmpty())
            parts << part;
    }
    return joinedOrNothing(parts);
}

QString SelfDriveRequestParam::timeText(const QString& day, const QString& time, bool withSeconds)
{
    if (day.isEmpty() || time.isEmpty())
        return QString();
    // A time of "10:00" goes out as "10:00:00" in the list forms and unchanged in the real-time
    // form.
    return day + QLatin1Char(' ') + time + (withSeconds ? QStringLiteral(":00") : QString());
}

QVariantMap SelfDriveRequestParam::paramDict(Form form, bool withSession) const
{
    // True for the first and the further page; it decides both the seconds in the times and
    // whether the filters are sent.
    const bool list = form != Form::RealTime;
    QVariantMap dict;
    setValue(QStringLiteral("ios2"), QStringLiteral("callback"), &dict);
    if (form == Form::FirstPage)
        setIntValue(m_id, QStringLiteral("id"), &dict);
    setValue(m_rentCity.regionId(), QStringLiteral("rci"), &dict);
    setValue(m_returnCity.regionId(), QStringLiteral("reci"), &dict);
    setValue(timeText(m_rentDate, m_rentTime, list), QStringLiteral("rt"), &dict);
    setValue(timeText(m_returnDate, m_returnTime, list), QStringLiteral("ret"), &dict);
    if (form == Form::FirstPage)
        setValue(obtainAllCardIdsParam(), QStringLiteral("cd"), &dict);
    if (list) {
        setValue(obtainGrearsParam(), QStringLiteral("g"), &dict);
        setValue(obtainSeatsParam(), QStringLiteral("s"), &dict);
        setValue(m_compartmentParam, QStringLiteral("ct"), &dict);
        setValue(m_gradeParam, QStringLiteral("gd"), &dict);
        setValue(m_priceRang, QStringLiteral("p"), &dict);
        setValue(obtainAreasParam(), QStringLiteral("a"), &dict);
    }
    // Companies go with the real-time search and the first page; a further page sends neither them
    // nor the card ids.
    if (form != Form::FurtherPage)
        setValue(obtainCompaniesParam(), QStringLiteral("cp"), &dict);
    if (form == Form::FirstPage)
        setValue(QStringLiteral("1"), QStringLiteral("vlm"), &dict);
    setValue(QStringLiteral("1"), QStringLiteral("mapt"), &dict);
    // Pages count from 1, so the first nextPage() after firstPage() asks for page 2.
    if (form == Form::FurtherPage)
        setIntValue(m_page, QStringLiteral("pg"), &dict);
    // A further page asks for the session whatever the flag says, so withSession matters to the
    // first page alone. An empty session is still left out by setValue.
    if (form == Form::FurtherPage || withSession)
        setValue(m_session, QStringLiteral("session"), &dict);
    return dict;
}

QVariantMap SelfDriveRequestParam::realTimeSearchingParamDict() const
{
    return paramDict(Form::RealTime, false);
}

QString SelfDriveRequestParam::realTimeSearcingParamStr() const
{
    return DictionaryExt::queryString(realTimeSearchingParamDict());
}

QVariantMap SelfDriveRequestParam::selfDriveListParamDict(bool withSession) const
{
    return paramDict(Form::FirstPage, withSession);
}

QString SelfDriveRequestParam::selfDriveListParamStr(bool withSession) const
{
    return DictionaryExt::queryString(selfDriveListParamDict(withSession));
}

QVariantMap SelfDriveRequestParam::selfDriveListPageParamDict() const
{
    return paramDict(Form::FurtherPage, true);
}

QString SelfDriveRequestParam::selfDriveListPageParamStr() const
{
    return DictionaryExt::queryString(selfDriveListPageParamDict());
}

void SelfDriveRequestParam::setValue(const QString& value, const QString& key, QVariantMap* dictionary)
{
    if (value.isEmpty() || key.isNull() || !dictionary)
        return;
    dictionary->insert(key, value);
}

void SelfDriveRequestParam::setIntValue(qint32 value, const QString& key, QVariantMap* dictionary)
{
    // Zero stands for "not set" here, so an id of 0 never reaches the query.
    if (value == 0)
        return;
    setValue(ValueText::stringFromInt(value), key, dictionary);
}
