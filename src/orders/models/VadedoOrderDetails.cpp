#include "orders/models/VadedoOrderDetails.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/foundation/ValueReading.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

#include <utility>

namespace
{
const QString kPath = QStringLiteral("/orders/v121128/OrderDetails.php");

QVariantMap group(const QVariantMap& parent, const QString& key)
{
    return parent.value(key).toMap();
}

QString text(const QVariantMap& group, const QString& key)
{
    return DictionaryExt::stringForKey(group, key);
}

// The reply's list itself; an empty one reads as none.
QVariantList list(const QVariantMap& group, const QString& key)
{
    const QVariant value = group.value(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

// What the service price includes, in the service's order; only the first word goes without
// its bar, so a list without fuel begins with one.
QString feeText(const QVariantMap& cost)
{
    static const std::pair<const char*, const char*> kWords[] = {{"io", "油"}, {"idf", "|司机"}, {"ip", "|套餐"},
        {"irb", "|路桥"}, {"pk", "|停车"}, {"in", "|保险"}, {"im", "|餐"}, {"dpp", "|异地"}};
    QString fee;
    for (const auto& [key, word] : kWords) {
        if (VadedoOrderDetails::parseBool(cost.value(QString::fromLatin1(key))))
            fee += QString::fromUtf8(word);
    }
    return fee;
}
} // namespace

VadedoOrderDetails::VadedoOrderDetails(QObject* parent)
    : MVTModel(parent)
{
    setRequestCode(kRequestCode);
}

QString VadedoOrderDetails::networkFailureText()
{
    return QStringLiteral("加载失败，请检查网络连接是否可用");
}

QString VadedoOrderDetails::loadCookie()
{
    return SignInRecord::loadCookie();
}

// The number and telephone are percent-encoded: a pushed payload or a list row is not ours to
// trust, and a "&" in either would add parameters of its own.
void VadedoOrderDetails::loading(const QString& sn)
{
    query(QStringLiteral("&sn=") + StringExt::encodeString(sn) + QStringLiteral("&mapt=1"));
}

void VadedoOrderDetails::xcloading(const QString& sn, const QString& phone)
{
    query(QStringLiteral("&sn=") + StringExt::encodeString(sn) + QStringLiteral("&mapt=1&mp=")
        + StringExt::encodeString(phone));
}

void VadedoOrderDetails::query(const QString& orderParams)
{
    SignInRecord::addRequest(*this, AppConfig::host(QStringLiteral("orders")) + kPath,
        RequestAssist::defaultURLParameter() + orderParams, SignInRecord::HeaderRule::WhenNonEmpty);
    load();
}

QString VadedoOrderDetails::failureText() const
{
    if (resultCode() == MVTResult::Refused && !m_message.isEmpty())
        return m_message;
    return networkFailureText();
}

int VadedoOrderDetails::parseInt(const QVariant& value)
{
    return ValueReading::intValue(value).value_or(0);
}

double VadedoOrderDetails::parseFloat(const QVariant& value)
{
    // Money keeps its fraction in full: a single-precision amount shows 12345.67 as 12345.7.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return StringExt::doubleValue(value.toString());
    default:
        return 0;
    }
}

bool VadedoOrderDetails::parseBool(const QVariant& value)
{
    return ValueReading::boolValue(value).value_or(false);
}

void VadedoOrderDetails::parseFromDictionary(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    m_data = value.toMap();
    const QVariantMap& data = m_data;
    const QVariantMap li = group(data, QStringLiteral("li"));
    const QVariantMap pickUp = group(li, QStringLiteral("pi"));
    const QVariantMap pickUpCoord = group(pickUp, QStringLiteral("c"));
    const QVariantMap dropOff = group(li, QStringLiteral("di"));
    const QVariantMap dropOffCoord = group(dropOff, QStringLiteral("c"));
    const QVariantMap car = group(data, QStringLiteral("ci"));
    const QVariantMap cost = group(data, QStringLiteral("c"));
    const QVariantMap people = group(data, QStringLiteral("ui"));

    m_pcnStr = text(li, QStringLiteral("pcn"));
    m_pdnStr = text(li, QStringLiteral("pdn"));
    m_panStr = text(li, QStringLiteral("pan"));
    m_dcnStr = text(li, QStringLiteral("dcn"));
    m_ddnStr = text(li, QStringLiteral("ddn"));
    m_danStr = text(li, QStringLiteral("dan"));
    m_pdStr = text(li, QStringLiteral("pd"));
    m_ptStr = text(li, QStringLiteral("pt"));
    m_ptsInt = parseInt(li.value(QStringLiteral("pts")));
    m_ddStr = text(li, QStringLiteral("dd"));
    m_dtStr = text(li, QStringLiteral("dt"));
    m_dtsInt = parseInt(li.value(QStringLiteral("dts")));
    m_pdsInt = parseInt(li.value(QStringLiteral("pds")));
    m_piName = text(pickUp, QStringLiteral("n"));
    m_piAdd = text(pickUp, QStringLiteral("a"));
    m_piOt = text(pickUp, QStringLiteral("ot"));
    m_piCt = text(pickUp, QStringLiteral("ct"));
    m_piCoordx = text(pickUpCoord, QStringLiteral("x"));
    m_piCoordy = text(pickUpCoord, QStringLiteral("y"));
    m_diName = text(dropOff, QStringLiteral("n"));
    m_diAdd = text(dropOff, QStringLiteral("a"));
    m_diOt = text(dropOff, QStringLiteral("ot"));
    m_diCt = text(dropOff, QStringLiteral("ct"));
    m_diCoordx = text(dropOffCoord, QStringLiteral("x"));
    m_diCoordy = text(dropOffCoord, QStringLiteral("y"));
    m_myStr = text(car, QStringLiteral("my"));
    m_cnStr = text(car, QStringLiteral("cn"));
    m_ctStr = text(car, QStringLiteral("ct"));
    m_crStr = text(car, QStringLiteral("cr"));
    m_dcStr = text(car, QStringLiteral("dc"));
    m_csStr = text(car, QStringLiteral("cs"));
    m_cgdStr = text(car, QStringLiteral("cgd"));
    m_cpStr = text(car, QStringLiteral("cp"));
    m_bnStr = text(car, QStringLiteral("bn"));
    m_cidStr = text(cost, QStringLiteral("id"));
    m_fFloat = parseFloat(cost.value(QStringLiteral("f")));
    m_dccFloat = parseFloat(cost.value(QStringLiteral("dcc")));
    m_trFloat = parseFloat(cost.value(QStringLiteral("tr")));
    m_tiFloat = parseFloat(cost.value(QStringLiteral("ti")));
    m_tsFloat = parseFloat(cost.value(QStringLiteral("ts")));
    m_dovStr = text(cost, QStringLiteral("dov"));
    m_vasAry = list(cost, QStringLiteral("vas"));
    m_diAry = list(cost, QStringLiteral("di"));
    m_tpInt = parseFloat(cost.value(QStringLiteral("tp")));
    m_lhInt = parseInt(cost.value(QStringLiteral("lh")));
    m_tmInt = parseInt(cost.value(QStringLiteral("tm")));
    m_oInt = parseInt(cost.value(QStringLiteral("o")));
    m_eInt = parseInt(cost.value(QStringLiteral("e")));
    m_pnStr = text(cost, QStringLiteral("pn"));
    m_prnSrt = text(people, QStringLiteral("prn"));
    m_prmSrt = text(people, QStringLiteral("prm"));
    m_prgSrt = text(people, QStringLiteral("prg"));
    m_urnSrt = text(people, QStringLiteral("urn"));
    m_urmSrt = text(people, QStringLiteral("urm"));
    m_urgSrt = text(people, QStringLiteral("urg"));
    m_pcSrt = text(people, QStringLiteral("pc"));
    m_lcSrt = text(people, QStringLiteral("lc"));
    m_niBool = parseBool(people.value(QStringLiteral("ni")));
    m_ihSrt = text(people, QStringLiteral("ih"));
    m_isaSrt = text(people, QStringLiteral("isa"));
    m_paSrt = text(people, QStringLiteral("pa"));
    m_daSrt = text(people, QStringLiteral("da"));
    m_npbBool = parseBool(people.value(QStringLiteral("npb")));
    m_pbcStr = text(people, QStringLiteral("pbc"));
    m_fnStr = text(people, QStringLiteral("fn"));
    m_emSrt = text(people, QStringLiteral("em"));
    m_remSrt = text(people, QStringLiteral("rem"));
    m_ptInt = parseInt(people.value(QStringLiteral("pt")));
    m_ziEmStr = text(people, QStringLiteral("e"));
    m_ziPnStr = text(people, QStringLiteral("pn"));
    m_ziPtStr = text(people, QStringLiteral("pt"));
    m_ziDnStr = text(people, QStringLiteral("dn"));
    m_stStr = text(data, QStringLiteral("st"));
    m_ccBool = parseBool(data.value(QStringLiteral("cc")));
    m_otpInt = parseInt(data.value(QStringLiteral("otp")));
    m_snStr = text(data, QStringLiteral("sn"));
    m_atStr = text(data, QStringLiteral("at"));
    m_ziPtInt = parseInt(data.value(QStringLiteral("pt")));
    m_ziDoInt = parseInt(data.value(QStringLiteral("do")));
    m_ziPatStr = text(data, QStringLiteral("pat"));
    m_ziCpBool = parseBool(data.value(QStringLiteral("cp")));
    m_ziOpFloat = parseFloat(data.value(QStringLiteral("op")));
    m_ziSpFloat = parseFloat(data.value(QStringLiteral("sp")));
    m_siInt = parseInt(data.value(QStringLiteral("si")));
    m_zhiTipStr = text(data, QStringLiteral("tip"));
    m_cgStr
        = text(car, QStringLiteral("cg")) == QLatin1String("AT") ? QStringLiteral("自动挡") : QStringLiteral("手动挡");
    m_fee = feeText(cost);
}

int VadedoOrderDetails::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    if (!m_success) {
        m_message = reply.text();
        return MVTResult::Refused;
    }
    // An accepted reply without its record would leave the last order's fields standing as
    // if they were this one's.
    if (!reply.dataIsMap()) {
        m_message.clear();
        return MVTResult::Refused;
    }
    parseFromDictionary(reply.dataMap());
    return MVTResult::Success;
}

void VadedoOrderDetails::response(int code)
{
    setRequestCode(kRequestCode);
    setResultCode(code);
    MVTModel::response(code);
}
