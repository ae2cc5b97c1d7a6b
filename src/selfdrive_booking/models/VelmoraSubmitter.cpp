/*
 * Sends the order and sorts the platform's answer. pairs gathers the form's fields into one
 * dictionary, load sends it with the sign-in record, and parseReply tells apart an order booked, a
 * changed price, a refusal and a reply that settles nothing. The last two both return Refused, and
 * only the outcome flag set in unreadable separates them.
 */
#include "selfdrive_booking/models/VelmoraSubmitter.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "selfdrive_booking/models/VelmoraRequest.h"

namespace
{
const QString kVelmoraSubmitterUnreadable = QStringLiteral("不能正确地解析返回的数据");

void putWhenSet(QVariantMap& pairs, const QString& key, const QString& value)
{
    // Only null counts as absent: an empty text is still sent, as a key with an empty value.
    if (!value.isNull())
        pairs.insert(key, value);
}
} // namespace

VelmoraSubmitter::VelmoraSubmitter(QObject* parent)
    : MVTModel(parent)
{
}

QString VelmoraSubmitter::loadCookie()
{
    return SignInRecord::loadCookie();
}

QVariantMap VelmoraSubmitter::pairs() const
{
    // The services' pairs go in first, so a form field put in later under the same key replaces
    // the service's value.
    QVariantMap pairs = m_vases;
    // Absent texts of the unconditional pairs stay out too: only the store ids can be missing.
    putWhenSet(pairs, QStringLiteral("rt"), m_rentDate);
    putWhenSet(pairs, QStringLiteral("ret"), m_returnDate);
    pairs.insert(QStringLiteral("vlc"), QString::number(m_velmoraID));
    pairs.insert(QStringLiteral("ot"), QString::number(m_serviceType));
    putWhenSet(pairs, QStringLiteral("ri"), m_rentStoreID);
    putWhenSet(pairs, QStringLiteral("rei"), m_returnStoreID);
    putWhenSet(pairs, QStringLiteral("li"), m_selfDriveID);
    putWhenSet(pairs, QStringLiteral("it"), m_invoiceHeader);
    pairs.insert(QStringLiteral("ci"), QString::number(m_supplierID));
    pairs.insert(QStringLiteral("cc"), QString::number(m_rentCount));
    pairs.insert(QStringLiteral("g"), m_driverSex ? QStringLiteral("1") : QStringLiteral("0"));
    putWhenSet(pairs, QStringLiteral("pty"), m_papersType);
    putWhenSet(pairs, QStringLiteral("pn"), m_papersNo);
    putWhenSet(pairs, QStringLiteral("pa"), m_papersOutdate);
    putWhenSet(pairs, QStringLiteral("dn"), m_driverLicenseNo);
    putWhenSet(pairs, QStringLiteral("da"), m_driverLicenseOutdate);
    putWhenSet(pairs, QStringLiteral("rn"), m_driverName);
    putWhenSet(pairs, QStringLiteral("m"), m_driverPhone);
    putWhenSet(pairs, QStringLiteral("e"), m_driverEmail);
    putWhenSet(pairs, QStringLiteral("ccy"), m_creditCardOutYear);
    putWhenSet(pairs, QStringLiteral("ccm"), m_creditCardOutMonth);
    putWhenSet(pairs, QStringLiteral("rm"), m_note);
    // Unconditional, unlike the texts around it: the price this request asks to book at goes with
    // every submission.
    pairs.insert(QStringLiteral("p"), VelmoraRequest::number(m_requestPrice));
    putWhenSet(pairs, QStringLiteral("pp"), m_household);
    putWhenSet(pairs, QStringLiteral("fo"), m_spareKey);
    putWhenSet(pairs, QStringLiteral("ft"), m_spareText);
    putWhenSet(pairs, QStringLiteral("do"), m_payMethod);
    // Leaving the key unset would not be enough, because the copied services' pairs could already
    // hold a "paty".
    if (m_payChannel.isNull())
        pairs.remove(QStringLiteral("paty"));
    else
        pairs.insert(QStringLiteral("paty"), m_payChannel);
    return pairs;
}

void VelmoraSubmitter::load()
{
    // The record rides only when it is not empty.
    SignInRecord::addRequest(*this, VelmoraRequest::url(QStringLiteral("SaveOrder.php")),
        VelmoraRequest::param(pairs()), SignInRecord::HeaderRule::WhenNonEmpty);
    MVTModel::load();
}

int VelmoraSubmitter::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // Not the platform's word on the order (a proxy's page, a cut reply, no "success"): it may
    // have been booked all the same, so the form looks it up rather than telling a refusal.
    if (!reply.isObject() || !reply.hasSuccess())
        return unreadable();
    m_success = reply.succeeded();
    m_message = reply.text();
    const QVariantMap data = reply.dataMap();
    // Success is settled before any price is looked at, so a price in the reply to a booked order
    // is ignored.
    if (m_success) {
        // Booked; without its number the submission path looks the order up.
        m_orderNo = DictionaryExt::stringForKey(data, QStringLiteral("sn"));
        return MVTResult::Success;
    }
    // Both keys must be there: "m" says whether the booked price still stands and "p" names the
    // figure. In the reply "m" is this flag, while in the request it carries the driver's phone.
    const bool hasPrice = !DictionaryExt::isNull(data.value(QStringLiteral("m")))
        && !DictionaryExt::isNull(data.value(QStringLiteral("p")));
    // A price change is recognised only when the platform sent no text. With a text the same two
    // keys are passed over and the reply is a plain refusal.
    if (m_message.isNull() && hasPrice) {
        m_isPriceCorrect = DictionaryExt::boolForKey(data, QStringLiteral("m"));
        // The amount may turn out unreadable; the result is still kPriceChanged, so whoever uses
        // the figure has to check it.
        m_responsePrice = Amount::read(data.value(QStringLiteral("p")));
        return kPriceChanged;
    }
    // Done only for a refusal, after the null test above, which needs the platform's text as it
    // came.
    m_message = ReplyEnvelope::alertText(m_message);
    return MVTResult::Refused;
}

int VelmoraSubmitter::unreadable()
{
    m_success = false;
    m_message = kVelmoraSubmitterUnreadable;
    // Marks that the order may exist all the same. Without it, this Refused would look like the
    // platform's own, and the customer could be led to book twice.
    setOutcomeUnknown();
    return MVTResult::Refused;
}
