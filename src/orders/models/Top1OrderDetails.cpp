/*
 * Asks the orders service for one order by its number and spreads the nested reply over flat
 * fields. loading() registers the address with its parameters and starts the transfer;
 * parseReply() decodes the body and, when the service accepted, hands a dictionary in "data" to
 * parseFromDictionary(). There the groups "inf", "rs" and "res" are stored first and their texts
 * read out of the stored copies, so each group's assignment has to stay above its reads. A refusal
 * ends before any of this and keeps the service's text instead.
 */
#include "orders/models/Top1OrderDetails.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

namespace
{
const QString kTop1OrderDetailsPath = QStringLiteral("/orders/v120926/OrderDetails.php");

QString text(const QVariantMap& group, const char* key)
{
    return DictionaryExt::stringForKey(group, QLatin1String(key));
}

// A missing key, or a value that is no dictionary, gives an empty map, so reads inside an absent
// group need no check of their own.
QVariantMap group(const QVariantMap& parent, const char* key)
{
    return parent.value(QLatin1String(key)).toMap();
}

// Compares the code as text and exactly; an unknown or missing code ends in the general wording at
// the bottom.
QString paperName(const QString& code)
{
    if (code == QLatin1String("43"))
        return QStringLiteral("二代身份证");
    if (code == QLatin1String("1419"))
        return QStringLiteral("回乡证");
    if (code == QLatin1String("1420"))
        return QStringLiteral("台胞证");
    if (code == QLatin1String("123"))
        return QStringLiteral("国际护照");
    return QStringLiteral("其它证件");
}
} // namespace

Top1OrderDetails::Top1OrderDetails(QObject* parent)
    : MVTModel(parent)
{
}

void Top1OrderDetails::loading(const QString& sn, const QString& /*imei*/)
{
    // Encoded: a "&" or "#" in the number would otherwise ask for another order.
    addUrlStringWithParam(AppConfig::host(QStringLiteral("orders")) + kTop1OrderDetailsPath,
        RequestAssist::defaultURLParameter() + QStringLiteral("&sn=") + StringExt::encodeString(sn));
    load();
}

void Top1OrderDetails::parseFromDictionary(const QVariantMap& data)
{
    m_totalPrice = DictionaryExt::intForKey(data, QStringLiteral("tp"));
    m_orderN = text(data, "sn");
    m_priceMsg = group(data, "inf");
    m_rentTime = text(data, "rt");
    m_returnTime = text(data, "ret");
    m_rentPoint = group(data, "rs");
    m_rentPointName = text(m_rentPoint, "n");
    m_rentPiontAdd = text(m_rentPoint, "add");
    m_returnPoint = group(data, "res");
    m_returnPointName = text(m_returnPoint, "n");
    m_returnPiontAdd = text(m_returnPoint, "add");

    const QVariantMap& price = m_priceMsg;
    m_rentCityName = text(price, "rc");
    m_returnCityName = text(price, "rec");
    m_bName = text(price, "bn");
    m_carName = text(price, "car");
    m_displacement = text(price, "dc");
    m_seat = text(price, "s");
    m_lDays = text(price, "lds");
    m_comp = text(price, "com");
    m_day = price.value(QStringLiteral("day")).toList();
    m_tscFee = text(price, "tsc");
    m_tlm = text(price, "tlm");
    m_oc = text(price, "oc");
    m_orcFee = text(price, "orc");
    m_authorize = text(price, "f");
    m_c = text(price, "c");
    // The comparison is case-sensitive: "AT" gives the automatic wording, while "at" or a missing
    // "g" gives the manual one.
    m_stall = text(price, "g") == QLatin1String("AT") ? QStringLiteral("自动档") : QStringLiteral("手动档");

    m_cName = text(data, "cn");
    m_pnumber = text(data, "pn");
    m_pdate = text(data, "ptm");
    m_phone = text(data, "mo");
    m_email = text(data, "ml");
    m_remarks = text(data, "rm");
    m_status = text(data, "st");
    m_is_vlm = DictionaryExt::boolForKey(data, QStringLiteral("is_vlm"));
    m_dpNum = text(data, "dpn");
    m_dDatem = text(data, "dtm");
    // The shape of "vas" depends on is_vlm, which therefore has to be read before this point. One
    // reply fills either the list or the map, not both.
    const QVariant vas = data.value(QStringLiteral("vas"));
    if (m_is_vlm) {
        m_vasAry = vas.toList();
    } else {
        m_vas = vas.toMap();
        // An empty string in place of the dictionary carries no "p" to read, so GPS is not written
        // then.
        if (!(vas.typeId() == QMetaType::QString && vas.toString().isEmpty()))
            m_GPS = text(m_vas, "p");
    }
    m_gender = text(data, "g") == QLatin1String("0") ? QStringLiteral("女士") : QStringLiteral("先生");
    m_pt = paperName(text(data, "pt"));
}

int Top1OrderDetails::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    // Tested before the data is touched: a refused reply goes no further than its text.
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    m_data = reply.dataMap();
    if (reply.dataIsMap())
        parseFromDictionary(m_data);
    return MVTResult::Success;
}
