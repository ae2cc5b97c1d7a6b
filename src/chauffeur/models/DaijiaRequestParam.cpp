/*
 * Turns the search settings of a chauffeur quote list into request parameters.
 * daiJiaListParamDict() picks the place and date keys by service type, then adds the filters
 * shared by all types, and realDaiJiaParamStr() makes the query string from that map. Each of the
 * gear, seat, brand and price filters has two sources, a ready text and a list of collected
 * values, and the ready text wins. Empty texts are left out, and so are zero numbers, except for
 * the colour.
 */
#include "chauffeur/models/DaijiaRequestParam.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/foundation/ValueText.h"

namespace
{

// The values "4" and "7" give "4,7", but a text of "5" hides them and gives "5". With both empty
// the result is empty, and setValue() then leaves the key out.
QString textOrJoined(const QString& text, const QStringList& ids)
{
    if (!text.isEmpty())
        return text;
    return ids.isEmpty() ? QString() : ids.join(QLatin1Char(','));
}

} // namespace

DaijiaRequestParam::DaijiaRequestParam()
{
    // Room for two entries only saves reallocation; the lists can grow beyond it.
    m_grears.reserve(2);
    m_seats.reserve(2);
    m_brands.reserve(2);
    m_prices.reserve(2);
}

void DaijiaRequestParam::addGrear(int grear)
{
    // Repeats are kept: adding 1 twice sends "1,1".
    m_grears.append(ValueText::stringFromInt(grear));
}

void DaijiaRequestParam::addSeat(int seat)
{
    m_seats.append(ValueText::stringFromInt(seat));
}

void DaijiaRequestParam::addBrand(int brand)
{
    m_brands.append(ValueText::stringFromInt(brand));
}

void DaijiaRequestParam::addPrice(const QString& range)
{
    m_prices.append(range);
}

void DaijiaRequestParam::clearAll()
{
    clearGrears();
    clearSeats();
    clearBrands();
    clearPrices();
}

QString DaijiaRequestParam::obtainGrearsParam() const
{
    return textOrJoined(m_grearsParam, m_grears);
}

QString DaijiaRequestParam::obtainSeatsParam() const
{
    return textOrJoined(m_seatsParam, m_seats);
}

QString DaijiaRequestParam::obtainBrandsParam() const
{
    return textOrJoined(m_brandsParam, m_brands);
}

QString DaijiaRequestParam::obtainPricesParam() const
{
    return textOrJoined(m_pricesParam, m_prices);
}

void DaijiaRequestParam::setIntValue(int value, const QString& key, QVariantMap& dictionary)
{
    // Zero stands for not set, so page 0 sends no "pg" at all. Negative numbers are still sent.
    if (value != 0)
        setColorIntValue(value, key, dictionary);
}

// For values where zero has to reach the service: colour 0 is sent as "0", which setIntValue()
// would drop.
void DaijiaRequestParam::setColorIntValue(int value, const QString& key, QVariantMap& dictionary)
{
    if (!key.isEmpty())
        dictionary.insert(key, ValueText::stringFromInt(value));
}

void DaijiaRequestParam::setValue(const QString& value, const QString& key, QVariantMap& dictionary)
{
    if (!value.isEmpty() && !key.isEmpty())
        dictionary.insert(key, value);
}

QVariantMap DaijiaRequestParam::daiJiaListParamDict() const
{
    QVariantMap dict;
    // This type sends the date as "rt", the others as "gt". City and day are held as text, and a
    // text that reads as 0 leaves its key out.
    if (m_daijiaTyId == QLatin1String("4")) {
        setIntValue(StringExt::intValue(m_daijiaCityId), QStringLiteral("rci"), dict);
        setIntValue(m_daijiaCityPointId, QStringLiteral("rdi"), dict);
        setValue(m_daijiaDate, QStringLiteral("rt"), dict);
        setIntValue(StringExt::intValue(m_daijiaDay), QStringLiteral("rd"), dict);
        setIntValue(m_page, QStringLiteral("pg"), dict);
        setValue(m_daijiaTyId, QStringLiteral("idt"), dict);
    } else if (m_daijiaTyId == QLatin1String("8")) {
        setIntValue(StringExt::intValue(m_daijiaCityId), QStringLiteral("gid"), dict);
        setColorIntValue(m_daijiaColorId, QStringLiteral("mcci"), dict);
        setValue(m_daijiaDate, QStringLiteral("gt"), dict);
        setIntValue(m_page, QStringLiteral("pg"), dict);
        setValue(m_daijiaTyId, QStringLiteral("idt"), dict);
    } else if (m_daijiaTyId == QLatin1String("6")) {
        // Types "6" and "7" mirror each other: here the airport goes with "gid" as "gaid" and the
        // point with "rid" as "rdid"; for "7" the point is "gdid" and the airport "raid".
        setIntValue(m_isRentCityId, QStringLiteral("gid"), dict);
        setIntValue(m_isRetunCityPointId, QStringLiteral("rdid"), dict);
        setValue(m_daijiaDate, QStringLiteral("gt"), dict);
        setIntValue(m_isRetunCityId, QStringLiteral("rid"), dict);
        setIntValue(m_isRentCityAirId, QStringLiteral("gaid"), dict);
        setIntValue(m_page, QStringLiteral("pg"), dict);
        setValue(m_daijiaTyId, QStringLiteral("idt"), dict);
    } else if (m_daijiaTyId == QLatin1String("7")) {
        setValue(m_daijiaTyId, QStringLiteral("idt"), dict);
        setIntValue(m_page, QStringLiteral("pg"), dict);
        setIntValue(m_isRentCityId, QStringLiteral("gid"), dict);
        setIntValue(m_isRentCityPointId, QStringLiteral("gdid"), dict);
        setValue(m_daijiaDate, QStringLiteral("gt"), dict);
        setIntValue(m_isRetunCityId, QStringLiteral("rid"), dict);
        setIntValue(m_isRetunCityAirId, QStringLiteral("raid"), dict);
    }
    // Added for any type; an unknown one sends these filters alone, without "idt" or "pg". The map
    // sorts by key, so the order of the inserts does not affect the result.
    setValue(obtainGrearsParam(), QStringLiteral("g"), dict);
    setValue(obtainSeatsParam(), QStringLiteral("s"), dict);
    setValue(obtainBrandsParam(), QStringLiteral("cb"), dict);
    setValue(obtainPricesParam(), QStringLiteral("p"), dict);
    setValue(m_compartmentParam, QStringLiteral("ct"), dict);
    setValue(m_gradeParam, QStringLiteral("gd"), dict);
    return dict;
}

QString DaijiaRequestParam::realDaiJiaParamStr() const
{
    return DictionaryExt::queryString(daiJiaListParamDict());
}
