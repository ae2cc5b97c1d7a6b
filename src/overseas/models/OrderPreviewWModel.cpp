/*
 * Fetches the preview of one car and spreads the reply over flat fields, a car record, two lists
 * of extras and the tips. loading() asks the page of the car's site, parseReply() turns away what
 * is no preview, and parseFromDict() fills the record. Once the user's choices are set on the
 * extras, obtainQueryArray() collects them as query pairs. A new parse replaces the extras paid
 * with the booking, so choices made on them before it are gone.
 */
#include "overseas/models/OrderPreviewWModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

namespace
{

QString text(const QVariantMap& map, const char* key)
{
    return DictionaryExt::stringForKey(map, QString::fromLatin1(key));
}

int integer(const QVariantMap& map, const char* key)
{
    return DictionaryExt::intForKey(map, QString::fromLatin1(key));
}

QVariantMap object(const QVariantMap& map, const char* key)
{
    return DictionaryExt::dictionaryForKey(map, QString::fromLatin1(key));
}

} // namespace

QString OrderPreviewWModel::sitePage(const QString& site, const QString& suffix)
{
    // Any site but "tj" and "ha" shares the "ct" page, and the suffix goes before the extension:
    // "ha" with "_x" gives "/mobile/book_ha_x.php".
    const QString code = site == QLatin1String("tj") || site == QLatin1String("ha") ? site : QStringLiteral("ct");
    return QStringLiteral("/mobile/book_") + code + suffix + QStringLiteral(".php");
}

OrderPreviewWModel::OrderPreviewWModel(QObject* parent)
    : MVTModel(parent)
{
    // A car's preview for places and dates: nothing of the user's goes or comes back.
    declarePublic();
}

OrderPreviewWModel::OrderPreviewWModel(
    int clid, int carId, const QString& site, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
    , m_clid(clid)
    , m_carId(carId)
    , m_site(site)
{
    declarePublic();
    setDelegate(delegate);
}

void OrderPreviewWModel::loading()
{
    // An id of -1 stands for none. The failure is answered through response() within this call,
    // before any URL is added.
    if (m_clid == -1 || m_carId == -1) {
        response(MVTResult::Failed);
        return;
    }
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), AppConfig::host(QStringLiteral("overseas")) + sitePage(m_site));
    addUrlStringWithParam(url, QStringLiteral("clid=%1&id=%2").arg(m_clid).arg(m_carId));
    load();
}

int OrderPreviewWModel::parseReply(const QByteArray& body)
{
    // Line breaks between tokens are layout; those inside texts come as "[LEK]".
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(body);
    // A refusal is no quote to book, and a payload of another kind holds no preview: both
    // leave the record as it was.
    if (!reply.isObject() || (reply.hasSuccess() && !reply.succeeded()) || !reply.dataIsMap()) {
        m_success = false;
        return MVTResult::Refused;
    }
    // Past the checks above, only a "ha" reply without a reference is still refused.
    return parseFromDict(reply.object()) ? MVTResult::Success : MVTResult::Refused;
}

bool OrderPreviewWModel::parseFromDict(const QVariantMap& reply)
{
    const QVariantMap data = object(reply, "data");
    m_success = true;
    // The reference is read by the site the preview was asked for, before the reply's own.
    if (m_site == QLatin1String("ha")) {
        m_orderId = text(data, "reference_no");
        // A "ha" preview without its reference number counts as failed, though the fields below
        // are filled all the same.
        m_success = !m_orderId.isEmpty();
    } else {
        m_orderId.clear();
    }
    // From here on the site is the one the reply names. It must be set before the extras are
    // parsed, since they choose their keys by it.
    m_site = text(data, "site");
    m_requestDescribe = text(data, "status");
    m_isRequest = DictionaryExt::boolForKey(data, QStringLiteral("on_request"));
    m_regionCode = integer(data, "region");
    m_pickupCode = integer(data, "pickup");
    m_dropoffCode = integer(data, "dropoff");
    m_fromDate = text(data, "from_date_0");
    m_fromTime = text(data, "from_date_1");
    m_toDate = text(data, "to_date_0");
    m_toTime = text(data, "to_date_1");
    // The driver's age stands beside "data" in the reply, not inside it.
    m_driverAge = integer(reply, "driver_age");
    m_user = text(data, "user");
    m_regionName = text(data, "region_cn");
    m_pickupName = text(data, "pickup_en");
    m_dropoffName = text(data, "dropoff_en");
    m_fromWeek = text(data, "from_cn_week");
    m_toWeek = text(data, "to_cn_week");
    m_country = text(data, "dropoff_region_cn");
    m_pickupAdd = text(data, "pickup_address");
    m_dropoffAdd = text(data, "dropoff_address");
    m_pickupAddAdded = text(data, "pickup_address_0");
    m_dropoffAddAdded = text(data, "dropoff_address_0");
    m_isAtAirport = DictionaryExt::boolForKey(data, QStringLiteral("at_airport"));
    m_requirement = text(data, "requirements");
    m_rate = DictionaryExt::doubleForKey(data, QStringLiteral("exchange_rate"));
    m_currency = text(data, "extras_currency");
    m_oneWay = integer(data, "one_way");
    m_oneWay_charge_rmb = text(data, "one_way_charge_rmb");
    m_cityCn = text(data, "city_cn");
    m_dropoffCitycn = text(data, "dropoff_city_cn");
    m_fuelPolicyTips = object(data, "fuel_policy_tips");
    m_cdwExcessTips = object(data, "cdw_excess_tips");
    const QVariantMap reference = object(data, "reference");
    m_ctDatetime = text(reference, "datetime");
    m_ctUrl = text(reference, "url");
    m_ctCarId = text(reference, "id");

    // A new record for each parse, so whoever still holds the previous car does not see it change.
    // It is given the whole reply, not just "data".
    m_carInfo = std::make_shared<CarInfoWModel>();
    m_carInfo->parseAsOrderCarInfo(reply);

    // Only objects name an extra or a tip: anything else would offer an extra without id or
    // price. Without "extras_arr" the counter extras stay as they were.
    const QVariant extras = DictionaryExt::objectNull2nilForKey(data, QStringLiteral("extras_arr"));
    if (extras.isValid()) {
        // Cleared only once the reply brings a value, so the new extras replace the old ones, and
        // the counts chosen on those, instead of joining them.
        m_localPays.clear();
        for (const QVariant& element : extras.toList()) {
            if (!DictionaryExt::isDictionary(element))
                continue;
            auto extra = std::make_shared<ExtraLocalPay>();
            extra->parseFromDict(element, m_site);
            m_localPays.append(extra);
        }
    }

    // Unlike the counter extras these are cleared even when the reply names none. The order of the
    // keys below is their order in the list and in the query.
    m_orderPays.clear();
    for (const char* key : {"quxiao", "zifu", "mianpeixian"}) {
        const QVariant value = data.value(QString::fromLatin1(key));
        // Only "mianpeixian" is also skipped for being empty; for the other two being a dictionary
        // is enough. The key is compared by its text, as equal literals need not share an address.
        if (!DictionaryExt::isDictionary(value) || (qstrcmp(key, "mianpeixian") == 0 && value.toMap().isEmpty()))
            continue;
        auto extra = std::make_shared<ExtraOrderPay>();
        extra->parseFromDict(value, m_site);
        m_orderPays.append(extra);
    }

    m_ctTips.clear();
    for (const QVariant& tip : data.value(QStringLiteral("tips")).toList()) {
        if (DictionaryExt::isDictionary(tip))
            m_ctTips.append(tip);
    }
    return m_success;
}

// Counter extras come first, then those paid with the booking. Extras not taken are sent too, with
// the value 0: on "tj", counter extra 7 taken twice and booking extra 12 left out give
// {"extras[7]": 2} and {"extras[12]": 0}. As a list of single pairs, it keeps this order and would
// keep two equal keys apart.
QVariantList OrderPreviewWModel::obtainQueryArray() const
{
    QVariantList pairs;
    for (const auto& extra : m_localPays)
        pairs.append(extra->obtainQueryDictionary());
    for (const auto& extra : m_orderPays)
        pairs.append(extra->obtainQueryDictionary());
    return pairs;
}
