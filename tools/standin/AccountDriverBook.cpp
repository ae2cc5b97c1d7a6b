/*
 * Keeps driver records and one profile per mobile number in memory and edits them from query
 * pairs. A change is checked first and answered with a refusal text, or a null string when it was
 * made. Lookups of cities and districts go to ChauffeurCityService, so a profile holds only ids
 * and its region name is worked out on reading. saved() and restore() carry both maps and the id
 * counter through JSON and must agree on keys and value types.
 */
#include "AccountDriverBook.h"

#include "ChauffeurCityService.h"

#include <QDate>

#include <algorithm>

namespace
{
// The order matters: the constructor's demo rows are matched to these keys by position. save()
// walks the same list, so a pair whose key is not here never reaches a record.
const QStringList kFields = {QStringLiteral("rn"), QStringLiteral("ge"), QStringLiteral("pt"), QStringLiteral("pn"),
    QStringLiteral("ptm"), QStringLiteral("dn"), QStringLiteral("dt"), QStringLiteral("m"), QStringLiteral("e"),
    QStringLiteral("cct"), QStringLiteral("s")};

QJsonObject driver(int id, const QStringList& values)
{
    QJsonObject record{{QStringLiteral("id"), QString::number(id)}};
    // value() gives an empty text past the end of a short row, so every key is present in the
    // record.
    for (int i = 0; i < kFields.size(); ++i)
        record.insert(kFields[i], values.value(i));
    return record;
}
} // namespace

AccountDriverBook::AccountDriverBook(const QString& demoMobile)
{
    // Ids 11 to 13 lie below the counter's start of 100, so the first driver added gets 101 and
    // cannot clash. These rows bypass save(), so their dates must already be in its padded form
    // and only one may have "s" set to "1".
    m_drivers.insert(demoMobile,
        {driver(11,
             {"张伟", "1", "1", "110105198203074512", "2031-03-07", "110105198203074512", "2028-09-15", "13800138000",
                 "zhangwei@example.cn", "2027-06", "1"}),
            driver(
                12, {"Li Na", "0", "2", "E12345678", "2029-11-30", "", "", "13911112222", "lina@example.com", "", "0"}),
            driver(13,
                {"陈志明", "1", "4", "01234567", "2026-05-20", "440300197511023318", "2027-01-09", "13700001234",
                    "chen.zm@example.tw", "2026-12", "0"})});
    m_profiles.insert(demoMobile, Profile{1, QStringLiteral("110100"), QStringLiteral("110105")});
}

QJsonArray AccountDriverBook::drivers(const QString& mobile) const
{
    QJsonArray list;
    // value() yields an empty list for an unknown number without adding an entry for it.
    for (const QJsonObject& record : m_drivers.value(mobile))
        list.append(record);
    return list;
}

// The record is built completely before the list is touched, so a refusal at any step leaves the
// account's drivers as they were.
QString AccountDriverBook::save(const QString& mobile, const QUrlQuery& pairs, QString* savedId)
{
    const auto value = [&pairs](const QString& key) { return pairs.queryItemValue(key, QUrl::FullyDecoded); };
    // A reference into the hash, created empty for an account's first driver; the edits below take
    // effect through it.
    QList<QJsonObject>& list = m_drivers[mobile];
    const QString id = value(QStringLiteral("id"));
    int index = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (!id.isEmpty() && list[i].value(QStringLiteral("id")).toString() == id)
            index = i;
    }
    // An "id" that is sent but empty is refused as well, since only a missing one means a new
    // driver.
    if (pairs.hasQueryItem(QStringLiteral("id")) && index < 0)
        return QStringLiteral("该提车人不存在");
    // Only the presence of "del" counts, not its value. Without an "id" the index is still -1
    // here, which the next check refuses.
    if (pairs.hasQueryItem(QStringLiteral("del"))) {
        if (index < 0)
            return QStringLiteral("该提车人不存在");
        list.removeAt(index);
        *savedId = id;
        return QString();
    }
    if (value(QStringLiteral("rn")).isEmpty() || value(QStringLiteral("m")).isEmpty()
        || value(QStringLiteral("e")).isEmpty())
        return QStringLiteral("请填写姓名、手机号码和邮箱");
    const QString kind = value(QStringLiteral("pt"));
    if (!kind.isEmpty() && !QStringList{"1", "2", "3", "4", "5"}.contains(kind))
        return QStringLiteral("证件类型错误");
    // The number is taken before the dates are checked, so a new driver refused for a bad date
    // uses one up: ids are unique but may have gaps.
    QJsonObject record{{QStringLiteral("id"), index < 0 ? QString::number(++m_lastId) : id}};
    for (const QString& key : kFields) {
        QString text = value(key);
        // "ptm" and "dt" are full dates and "cct" is a year and month. An empty one skips the
        // check and is stored empty, so these fields stay optional.
        if (!text.isEmpty()
            && (key == QLatin1String("ptm") || key == QLatin1String("dt") || key == QLatin1String("cct"))) {
            text = normalDate(text, key == QLatin1String("cct"));
            if (text.isNull())
                return QStringLiteral("日期格式错误");
        }
        record.insert(key, text);
    }
    // "s" ends up as exactly "0" or "1". A record with "1" first clears the mark on the whole list
    // and is stored afterwards, so at most one driver of the account keeps it after such a save.
    if (record.value(QStringLiteral("s")).toString() != QLatin1String("1"))
        record.insert(QStringLiteral("s"), QStringLiteral("0"));
    else {
        for (QJsonObject& other : list)
            other.insert(QStringLiteral("s"), QStringLiteral("0"));
    }
    // The index found above still holds, because nothing has been added or removed since.
    if (index < 0)
        list.append(record);
    else
        list[index] = record;
    *savedId = record.value(QStringLiteral("id")).toString();
    return QString();
}

// An unknown account reads as a default profile: gender 0, no region text, and 0 for both ids.
QJsonObject AccountDriverBook::profile(const QString& mobile) const
{
    const Profile profile = m_profiles.value(mobile);
    QString region;
    // The region is the city's name, then a space and the district's name if the city has that
    // district; an unknown city leaves it empty.
    if (const ChauffeurCityService::City* city = ChauffeurCityService::city(profile.cityId)) {
        region = city->name;
        if (const ChauffeurCityService::District* district = city->district(profile.districtId))
            region += QLatin1Char(' ') + district->name;
    }
    // The ids go out as numbers here, although they are held and saved as text.
    return {{QStringLiteral("g"), profile.gender}, {QStringLiteral("t"), region},
        {QStringLiteral("ct"), profile.cityId.isEmpty() ? 0 : profile.cityId.toInt()},
        {QStringLiteral("cy"), profile.districtId.isEmpty() ? 0 : profile.districtId.toInt()}};
}

QString AccountDriverBook::saveProfile(const QString& mobile, const QUrlQuery& pairs)
{
    const QString gender = pairs.queryItemValue(QStringLiteral("g"));
    const QString cityId = pairs.queryItemValue(QStringLiteral("ct"));
    const QString districtId = pairs.queryItemValue(QStringLiteral("cy"));
    if (gender != QLatin1String("0") && gender != QLatin1String("1"))
        return QStringLiteral("性别错误");
    const ChauffeurCityService::City* city = ChauffeurCityService::city(cityId);
    // The district is looked up inside the chosen city, so a district id of another city is
    // refused.
    if (!city || !city->district(districtId))
        return QStringLiteral("请选择所在地区");
    m_profiles.insert(mobile, Profile{gender.toInt(), cityId, districtId});
    return QString();
}

// For example, "2026-5-3" splits into 2026, 5 and 3 and comes back as "2026-05-03"; with month
// set, "2027-6" becomes "2027-06".
QString AccountDriverBook::normalDate(const QString& text, bool month)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != (month ? 2 : 3))
        return QString();
    QList<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (!ok || part.size() > 4)
            return QString();
        numbers.append(number);
    }
    // A month borrows day 1 so that QDate can check it too. A day that does not exist, such as
    // 2027-2-30, makes the date invalid.
    const QDate date(numbers[0], numbers[1], month ? 1 : numbers[2]);
    if (!date.isValid() || numbers[0] < 1000)
        return QString();
    return date.toString(month ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd"));
}

QJsonObject AccountDriverBook::saved() const
{
    QJsonObject drivers;
    for (auto it = m_drivers.constBegin(); it != m_drivers.constEnd(); ++it) {
        QJsonArray list;
        for (const QJsonObject& record : *it)
            list.append(record);
        drivers.insert(it.key(), list);
    }
    QJsonObject profiles;
    for (auto it = m_profiles.constBegin(); it != m_profiles.constEnd(); ++it) {
        // "ct" and "cy" are written as text, unlike in profile(); restore() reads them with
        // toString(), which would turn numbers into empty texts.
        profiles.insert(it.key(),
            QJsonObject{{QStringLiteral("g"), it->gender}, {QStringLiteral("ct"), it->cityId},
                {QStringLiteral("cy"), it->districtId}});
    }
    return {{QStringLiteral("drivers"), drivers}, {QStringLiteral("profiles"), profiles},
        {QStringLiteral("lastId"), m_lastId}};
}

void AccountDriverBook::restore(const QJsonObject& state)
{
    // With no saved state the demo data stays. Any other state replaces both maps completely, demo
    // account included.
    if (state.isEmpty())
        return;
    m_drivers.clear();
    const QJsonObject drivers = state.value(QStringLiteral("drivers")).toObject();
    for (auto it = drivers.constBegin(); it != drivers.constEnd(); ++it) {
        QList<QJsonObject>& list = m_drivers[it.key()];
        for (const QJsonValue& record : it.value().toArray())
            list.append(record.toObject());
    }
    m_profiles.clear();
    const QJsonObject profiles = state.value(QStringLiteral("profiles")).toObject();
    for (auto it = profiles.constBegin(); it != profiles.constEnd(); ++it) {
        const QJsonObject profile = it.value().toObject();
        m_profiles.insert(it.key(),
            Profile{profile.value(QStringLiteral("g")).toInt(), profile.value(QStringLiteral("ct")).toString(),
                profile.value(QStringLiteral("cy")).toString()});
    }
    // The counter never goes down: a state without "lastId" reads as 0 and leaves it at 100, while
    // a saved 104 makes the next id 105.
    m_lastId = std::max(m_lastId, state.value(QStringLiteral("lastId")).toInt());
}
