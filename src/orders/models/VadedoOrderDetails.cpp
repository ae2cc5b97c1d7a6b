/*
 * Fetches one domestic order and turns the reply's nested groups into flat fields that can be read
 * without knowing the reply's layout. loading() and xcloading() differ only in their parameters
 * and meet in query(), which registers the request and starts it. parseReply() decides between
 * refusal and success and lets parseFromDictionary() fill the fields only for an accepted reply
 * with a record. response() then stamps the request and result codes before the base class goes
 * on. failure() and mayPayOnline() work from what those steps left behind, so they mean something
 * only after an answer.
 */
#include "orders/models/VadedoOrderDetails.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/Amount.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/foundation/ValueReading.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "orders/models/KeptPayReturns.h"
#include "platform/base/AppConfig.h"

#include <utility>

namespace
{
const QString kVadedoOrderDetailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");

// An absent group, or a value that is no dictionary, becomes an empty map. This lets groups be
// chained, as in "li", then "pi", then "c", without a check at each level.
QVariantMap vadedoOrderDetailsGroup(const QVariantMap& parent, const QString& key)
{
    return parent.value(key).toMap();
}

QString vadedoOrderDetailsText(const QVariantMap& group, const QString& key)
{
    return DictionaryExt::stringForKey(group, key);
}

// The reply's list itself; an empty one reads as none.
QVariantList list(const QVariantMap& group, const QString& key)
{
    // The type is tested, not converted: a string or a dictionary under the key gives an empty
    // list, so callers can loop over the result without checking it.
    const QVariant value = group.value(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

// What the service price includes, in the service's order; only the first word goes without
// its bar, so a list without fuel begins with one.
QString feeText(const QVariantMap& cost)
{
    // The table's order is the order of the words in the text, and each later word carries its own
    // bar. The words are UTF-8 literals and the keys plain ASCII, hence the two different
    // conversions in the loop.
    static const std::pair<const char*, const char*> kWords[] = {{"io", "油"}, {"idf", "|司机"}, {"ip", "|套餐"},
        {"irb", "|路桥"}, {"pk", "|停车"}, {"in", "|保险"}, {"im", "|餐"}, {"dpp", "|异地"}};
    QString fee;
    // With "io" and "pk" set and the rest missing, the text becomes "油|停车"; with only "idf" set it
    // is "|司机". With no flag set it stays empty.
    for (const auto& [key, word] : kWords) {
        if (VadedoOrderDetails::parseBool(cost.value(QString::fromLatin1(key))))
            fee += QString::fromUtf8(word);
    }
    return fee;
}
// The status as the service words it; a number or anything else is no wording, and is not
// shown as if it were one.
QString statusText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
} // namespace

VadedoOrderDetails::VadedoOrderDetails(QObject* parent)
    : MVTModel(parent)
{
    // Set here so that the code is in place before the first answer; response() sets it again in
    // case the owner has changed it since.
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

// Differs from loading() only by the added "mp" parameter, which carries the telephone.
void VadedoOrderDetails::xcloading(const QString& sn, const QString& phone)
{
    query(QStringLiteral("&sn=") + StringExt::encodeString(sn) + QStringLiteral("&mapt=1&mp=")
        + StringExt::encodeString(phone));
}

// The parameters are appended as they come, so callers must already have encoded the values in
// them and must begin with "&". The request has to be registered before load() starts it.
void VadedoOrderDetails::query(const QString& orderParams)
{
    SignInRecord::addRequest(*this, AppConfig::host(QStringLiteral("orders")) + kVadedoOrderDetailsPath,
        RequestAssist::defaultURLParameter() + orderParams, SignInRecord::HeaderRule::WhenNonEmpty);
    load();
}

RequestFailure VadedoOrderDetails::failure() const
{
    // Both conditions are needed: parseReply() also answers Refused for an accepted reply without
    // a record, with the message cleared, and that case must fall through to the network text
    // rather than show an empty one. The result code tested here is the one response() stored.
    if (resultCode() == MVTResult::Refused && !m_message.isEmpty())
        return RequestFailure::refused(m_message);
    return RequestFailure::failed(this, networkFailureText());
}

int VadedoOrderDetails::parseInt(const QVariant& value)
{
    // An unreadable value and a real 0 look the same afterwards. Fields where that difference
    // matters, such as the total price, are read through Amount instead.
    return ValueReading::intValue(value).value_or(0);
}

double VadedoOrderDetails::parseFloat(const QVariant& value)
{
    // Money keeps its fraction in full: a single-precision amount shows 12345.67 as 12345.7.
    switch (value.typeId()) {
    // A flag counts as a number here: true gives 1 and false gives 0.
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
        // Null, a missing key, a list or a dictionary all end here.
        return 0;
    }
}

bool VadedoOrderDetails::parseBool(const QVariant& value)
{
    // An unreadable flag counts as not set, so a missing "cp" means online payment is not offered.
    return ValueReading::boolValue(value).value_or(false);
}

bool VadedoOrderDetails::mayPayOnline() const
{
    // Looks at the raw value, not at the stored status text: statusText() turns a number into an
    // empty text, which could no longer be told from a missing status. A missing or null status
    // passes here, as does a string; a number, a list or a dictionary blocks payment.
    const QVariant status = m_data.value(QStringLiteral("st"));
    const bool statusReadable = status.isNull() || status.typeId() == QMetaType::QString;
    // A total or an amount due of 0 is no price to pay, and a payment whose verification was
    // lost may have paid it: not twice.
    return m_ziCpBool && m_tpInt.isPrice() && m_ziOpFloat.isPrice() && m_ziSpFloat.isReadable() && statusReadable
        && !KeptPayReturns::awaits(m_snStr);
}

void VadedoOrderDetails::parseFromDictionary(const QVariant& value)
{
    // parseReply() passes only dictionaries, so this guards direct callers; for them the earlier
    // record then stays whole, raw data included.
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    // The raw dictionary is kept as well as the flat fields, because mayPayOnline() needs the
    // status in its original type.
    m_data = value.toMap();
    const QVariantMap& data = m_data;
    // The groups are taken apart first because short keys repeat between them: "c" is a coordinate
    // group inside "pi" and "di" but the cost group at the top level, and "di" is a dictionary in
    // "li" but a list in the cost group. Reading a key from the wrong group would fill the field
    // with an unrelated value without any error.
    const QVariantMap li = vadedoOrderDetailsGroup(data, QStringLiteral("li"));
    const QVariantMap pickUp = vadedoOrderDetailsGroup(li, QStringLiteral("pi"));
    const QVariantMap pickUpCoord = vadedoOrderDetailsGroup(pickUp, QStringLiteral("c"));
    const QVariantMap dropOff = vadedoOrderDetailsGroup(li, QStringLiteral("di"));
    const QVariantMap dropOffCoord = vadedoOrderDetailsGroup(dropOff, QStringLiteral("c"));
    const QVariantMap car = vadedoOrderDetailsGroup(data, QStringLiteral("ci"));
    const QVariantMap cost = vadedoOrderDetailsGroup(data, QStringLiteral("c"));
    const QVariantMap people = vadedoOrderDetailsGroup(data, QStringLiteral("ui"));

    m_pcnStr = vadedoOrderDetailsText(li, QStringLiteral("pcn"));
    m_pdnStr = vadedoOrderDetailsText(li, QStringLiteral("pdn"));
    m_panStr = vadedoOrderDetailsText(li, QStringLiteral("pan"));
    m_dcnStr = vadedoOrderDetailsText(li, QStringLiteral("dcn"));
    m_ddnStr = vadedoOrderDetailsText(li, QStringLiteral("ddn"));
    m_danStr = vadedoOrderDetailsText(li, QStringLiteral("dan"));
    m_pdStr = vadedoOrderDetailsText(li, QStringLiteral("pd"));
    m_ptStr = vadedoOrderDetailsText(li, QStringLiteral("pt"));
    m_ptsInt = parseInt(li.value(QStringLiteral("pts")));
    m_ddStr = vadedoOrderDetailsText(li, QStringLiteral("dd"));
    m_dtStr = vadedoOrderDetailsText(li, QStringLiteral("dt"));
    m_dtsInt = parseInt(li.value(QStringLiteral("dts")));
    m_pdsInt = parseInt(li.value(QStringLiteral("pds")));
    m_piName = vadedoOrderDetailsText(pickUp, QStringLiteral("n"));
    m_piAdd = vadedoOrderDetailsText(pickUp, QStringLiteral("a"));
    m_piOt = vadedoOrderDetailsText(pickUp, QStringLiteral("ot"));
    m_piCt = vadedoOrderDetailsText(pickUp, QStringLiteral("ct"));
    m_piCoordx = vadedoOrderDetailsText(pickUpCoord, QStringLiteral("x"));
    m_piCoordy = vadedoOrderDetailsText(pickUpCoord, QStringLiteral("y"));
    m_diName = vadedoOrderDetailsText(dropOff, QStringLiteral("n"));
    m_diAdd = vadedoOrderDetailsText(dropOff, QStringLiteral("a"));
    m_diOt = vadedoOrderDetailsText(dropOff, QStringLiteral("ot"));
    m_diCt = vadedoOrderDetailsText(dropOff, QStringLiteral("ct"));
    m_diCoordx = vadedoOrderDetailsText(dropOffCoord, QStringLiteral("x"));
    m_diCoordy = vadedoOrderDetailsText(dropOffCoord, QStringLiteral("y"));
    m_myStr = vadedoOrderDetailsText(car, QStringLiteral("my"));
    m_cnStr = vadedoOrderDetailsText(car, QStringLiteral("cn"));
    m_ctStr = vadedoOrderDetailsText(car, QStringLiteral("ct"));
    m_crStr = vadedoOrderDetailsText(car, QStringLiteral("cr"));
    m_dcStr = vadedoOrderDetailsText(car, QStringLiteral("dc"));
    m_csStr = vadedoOrderDetailsText(car, QStringLiteral("cs"));
    m_cgdStr = vadedoOrderDetailsText(car, QStringLiteral("cgd"));
    m_cpStr = vadedoOrderDetailsText(car, QStringLiteral("cp"));
    m_bnStr = vadedoOrderDetailsText(car, QStringLiteral("bn"));
    m_cidStr = vadedoOrderDetailsText(cost, QStringLiteral("id"));
    // Amounts go through Amount or SignedAmount rather than parseFloat(), which would turn an
    // unreadable value into a plain 0. mayPayOnline() relies on that difference.
    m_fFloat = Amount::read(cost.value(QStringLiteral("f")));
    m_dccFloat = SignedAmount::read(cost.value(QStringLiteral("dcc")));
    m_trFloat = SignedAmount::read(cost.value(QStringLiteral("tr")));
    m_tiFloat = SignedAmount::read(cost.value(QStringLiteral("ti")));
    m_tsFloat = SignedAmount::read(cost.value(QStringLiteral("ts")));
    m_dovStr = vadedoOrderDetailsText(cost, QStringLiteral("dov"));
    m_vasAry = list(cost, QStringLiteral("vas"));
    m_diAry = list(cost, QStringLiteral("di"));
    m_tpInt = Amount::read(cost.value(QStringLiteral("tp")));
    m_lhInt = parseInt(cost.value(QStringLiteral("lh")));
    m_tmInt = parseInt(cost.value(QStringLiteral("tm")));
    m_oInt = parseInt(cost.value(QStringLiteral("o")));
    m_eInt = parseInt(cost.value(QStringLiteral("e")));
    m_pnStr = vadedoOrderDetailsText(cost, QStringLiteral("pn"));
    m_prnSrt = vadedoOrderDetailsText(people, QStringLiteral("prn"));
    m_prmSrt = vadedoOrderDetailsText(people, QStringLiteral("prm"));
    m_prgSrt = vadedoOrderDetailsText(people, QStringLiteral("prg"));
    m_urnSrt = vadedoOrderDetailsText(people, QStringLiteral("urn"));
    m_urmSrt = vadedoOrderDetailsText(people, QStringLiteral("urm"));
    m_urgSrt = vadedoOrderDetailsText(people, QStringLiteral("urg"));
    m_pcSrt = vadedoOrderDetailsText(people, QStringLiteral("pc"));
    m_lcSrt = vadedoOrderDetailsText(people, QStringLiteral("lc"));
    m_niBool = parseBool(people.value(QStringLiteral("ni")));
    m_ihSrt = vadedoOrderDetailsText(people, QStringLiteral("ih"));
    m_isaSrt = vadedoOrderDetailsText(people, QStringLiteral("isa"));
    m_paSrt = vadedoOrderDetailsText(people, QStringLiteral("pa"));
    m_daSrt = vadedoOrderDetailsText(people, QStringLiteral("da"));
    m_npbBool = parseBool(people.value(QStringLiteral("npb")));
    m_pbcStr = vadedoOrderDetailsText(people, QStringLiteral("pbc"));
    m_fnStr = vadedoOrderDetailsText(people, QStringLiteral("fn"));
    m_emSrt = vadedoOrderDetailsText(people, QStringLiteral("em"));
    m_remSrt = vadedoOrderDetailsText(people, QStringLiteral("rem"));
    m_ptInt = parseInt(people.value(QStringLiteral("pt")));
    m_ziEmStr = vadedoOrderDetailsText(people, QStringLiteral("e"));
    m_ziPnStr = vadedoOrderDetailsText(people, QStringLiteral("pn"));
    // The same key as the number read into ptInt above, kept here as text: a "12" gives 12 there
    // and "12" here. The top-level "pt" further down is a separate value.
    m_ziPtStr = vadedoOrderDetailsText(people, QStringLiteral("pt"));
    m_ziDnStr = vadedoOrderDetailsText(people, QStringLiteral("dn"));
    // A status that is not a string leaves this text empty, while its raw value stays in the kept
    // dictionary.
    m_stStr = statusText(data.value(QStringLiteral("st")));
    m_ccBool = parseBool(data.value(QStringLiteral("cc")));
    m_otpInt = parseInt(data.value(QStringLiteral("otp")));
    // Taken from the reply, not from the number asked for; mayPayOnline() uses it to find a
    // payment still waiting for its result.
    m_snStr = vadedoOrderDetailsText(data, QStringLiteral("sn"));
    m_atStr = vadedoOrderDetailsText(data, QStringLiteral("at"));
    m_ziPtInt = parseInt(data.value(QStringLiteral("pt")));
    m_ziDoInt = parseInt(data.value(QStringLiteral("do")));
    m_ziPatStr = vadedoOrderDetailsText(data, QStringLiteral("pat"));
    m_ziCpBool = parseBool(data.value(QStringLiteral("cp")));
    m_ziOpFloat = Amount::read(data.value(QStringLiteral("op")));
    m_ziSpFloat = Amount::read(data.value(QStringLiteral("sp")));
    m_siInt = parseInt(data.value(QStringLiteral("si")));
    m_zhiTipStr = vadedoOrderDetailsText(data, QStringLiteral("tip"));
    // An exact, case-sensitive match: "AT" gives the automatic wording, and any other text or a
    // missing key gives the manual one.
    m_cgStr = vadedoOrderDetailsText(car, QStringLiteral("cg")) == QLatin1String("AT") ? QStringLiteral("自动挡")
                                                                                       : QStringLiteral("手动挡");
    // Built from the flags in the cost group and started afresh on each call, so words from an
    // earlier order do not carry over.
    m_fee = feeText(cost);
}

int VadedoOrderDetails::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    // A refusal returns before the record is touched, so the flat fields are not filled from it.
    // Its text may be empty, which failure() allows for.
    if (!m_success) {
        m_message = reply.text();
        return MVTResult::Refused;
    }
    // An accepted reply without its record would leave the last order's fields standing as
    // if they were this one's.
    if (!reply.dataIsMap()) {
        // Without this, failure() could show the text of an earlier refusal for a reply that came
        // without any words of its own. Cleared, it leads to the network text.
        m_message.clear();
        return MVTResult::Refused;
    }
    // Reached only for an accepted reply whose data is a dictionary, so the type test at the start
    // of the parsing passes and every flat field is written anew.
    parseFromDictionary(reply.dataMap());
    return MVTResult::Success;
}

// Both codes are set before the base class takes over, so whatever it does next already sees code
// 2 and this result. Calling it first would let it run with the owner's request code and the
// previous result.
void VadedoOrderDetails::response(int code)
{
    setRequestCode(kRequestCode);
    setResultCode(code);
    MVTModel::response(code);
}
