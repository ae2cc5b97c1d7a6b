/*
 * Asks the overseas service where a trip may continue, keeps the reply's data and reads
 * continents, groups and countries out of it. loading() builds the address and sends the request,
 * and parseReply() stores the map. The static readers work on a map passed in, so they need
 * neither a model nor a request.
 */
#include "overseas/models/ContinentCountryModel.h"

#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

#include <algorithm>

ContinentCountryModel::ContinentCountryModel(MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
{
    // The countries a trip may go on to: nothing of the user's goes or comes back.
    declarePublic();
    setDelegate(delegate);
}

void ContinentCountryModel::loading(const QString& countryId)
{
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), AppConfig::host(QStringLiteral("overseas")) + path());
    addUrlStringWithParam(url, QStringLiteral("region=") + StringExt::encodeString(countryId));
    load();
}

int ContinentCountryModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // A refused reply returns before the assignment, so the map of an earlier success stays in
    // place.
    if (!reply.succeeded() || !reply.dataIsMap())
        return MVTResult::Refused;
    m_continentCountryDic = reply.dataMap();
    return MVTResult::Success;
}

QString ContinentCountryModel::currentOf(const QVariantMap& data)
{
    const QVariant current = data.value(QStringLiteral("current"));
    return current.typeId() == QMetaType::QString ? current.toString() : QString();
}

QStringList ContinentCountryModel::groupsOf(const QVariantMap& data, const QString& continent)
{
    const QVariant groups = data.value(continent);
    if (groups.typeId() != QMetaType::QVariantMap)
        return {};
    QStringList names = groups.toMap().keys();
    // The map hands out its keys sorted. Comparing first characters with a stable sort keeps that
    // order among names that share one; an empty name counts as 0 and comes first.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const auto first = [](const QString& name) { return name.isEmpty() ? 0 : name.front().unicode(); };
        return first(a) < first(b);
    });
    const QString hot = QStringLiteral("Hot");
    // Moves the group rather than adding it twice: "A", "Hot", "Z" becomes "Hot", "A", "Z".
    if (names.removeOne(hot))
        names.prepend(hot);
    return names;
}

QList<ContinentCountryModel::Country> ContinentCountryModel::countriesOf(
    const QVariantMap& data, const QString& continent, const QString& group)
{
    QList<Country> countries;
    // A missing or wrongly typed continent yields an empty map, so the type test below covers that
    // case too.
    const QVariant list = data.value(continent).toMap().value(group);
    if (list.typeId() != QMetaType::QVariantList)
        return countries;
    for (const QVariant& entry : list.toList()) {
        const QVariantMap country = entry.toMap();
        const QVariant cn = country.value(QStringLiteral("cn"));
        // An entry that is no dictionary has no "cn" either and is dropped here. A missing "en"
        // only leaves that name empty.
        if (cn.typeId() != QMetaType::QString || cn.toString().isEmpty())
            continue;
        const QVariant en = country.value(QStringLiteral("en"));
        countries.append({cn.toString(), en.typeId() == QMetaType::QString ? en.toString() : QString()});
    }
    return countries;
}
