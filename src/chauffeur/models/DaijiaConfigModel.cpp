/*
 * Loads the order form's configuration for a quote and answers which spare choice the user has
 * picked. A reply passes from parseReply to parseFromDic, which fills the tips, notes, warnings,
 * invoice value and choices. The choices are shared objects: the form marks them selected and sets
 * their text, and keyForSpare and textForSpare later read those same objects, so selections made
 * before a new reply is parsed are lost with the old list.
 */
#include "chauffeur/models/DaijiaConfigModel.h"

#include "chauffeur/models/DaijiaReplyText.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/foundation/ValueReading.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

#include <QVariantList>

DaijiaConfigModel::DaijiaConfigModel(QObject* parent)
    : MVTModel(parent)
{
    // A supplier's configuration: nothing of the user's goes or comes back.
    declarePublic();
}

QString DaijiaConfigModel::failureText() const
{
    return DaijiaReplyText::failureText(resultCode(), m_message);
}

void DaijiaConfigModel::loading(
    const QString& supplierId, const QString& serviceType, int sourceId, const QString& time)
{
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("chauffeur")) + QStringLiteral("/Interface/v120906/DaijiaConfig.php"));
    // The time holds a blank between date and hour, so it has to be encoded to travel in the
    // query. All four values go into one arg() call, which keeps percent escapes in them from
    // being read as places.
    const QString query = QStringLiteral("pi=%1&lt=%2&si=%3&rt=%4")
                              .arg(StringExt::encodeString(supplierId), StringExt::encodeString(serviceType),
                                  QString::number(sourceId), StringExt::encodeString(time));
    addUrlStringWithParam(url, query);
    load();
}

void DaijiaConfigModel::response(int code)
{
    // Stored ahead of the base call so that failureText() reads this result and not the previous
    // one.
    setResultCode(code);
    MVTModel::response(code);
}

int DaijiaConfigModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    // A "data" given as text is no dictionary, so it yields nothing however it reads.
    parseFromDic(reply.data());
    return MVTResult::Success;
}

void DaijiaConfigModel::parseFromDic(const QVariant& data)
{
    // Runs before the type check, so after data that is no dictionary warnAry() is an empty list
    // and not invalid. A dictionary replaces it with its own "warn", even when that is missing.
    if (!m_warnAry.isValid())
        m_warnAry = QVariantList();
    if (data.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap dic = data.toMap();
    m_tipAry = parseStringArray(dic.value(QStringLiteral("tip")));
    m_noteAry = parseStringArray(dic.value(QStringLiteral("note")));
    m_warnAry = DictionaryExt::objectNull2nilForKey(dic, QStringLiteral("warn"));
    warnParse(m_warnAry);
    // A value that cannot be read as an integer counts as 0.
    m_inv = ValueReading::intValue(dic.value(QStringLiteral("inv"))).value_or(0);
    // Emptied first, so the choices of a later reply replace the earlier ones; a caller that still
    // holds a shared pointer keeps its old choice alive.
    m_froAry.clear();
    const QVariant fro = dic.value(QStringLiteral("fro"));
    if (fro.typeId() == QMetaType::QVariantList) {
        for (const QVariant& value : fro.toList()) {
            // An entry that is no map still yields a choice, with its texts unset, so the choices
            // keep the positions of the reply's list.
            const QVariantMap entry = value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
            auto spare = std::make_shared<DaiVelmoraSpare>();
            spare->setKey(DictionaryExt::stringForKey(entry, QStringLiteral("k")));
            spare->setType(DictionaryExt::stringForKey(entry, QStringLiteral("t")));
            spare->setName(DictionaryExt::stringForKey(entry, QStringLiteral("m")));
            spare->setHint(DictionaryExt::stringForKey(entry, QStringLiteral("m2")));
            m_froAry.append(spare);
        }
    }
    m_text = DictionaryExt::stringForKey(dic, QStringLiteral("text"));
}

QStringList DaijiaConfigModel::parseStringArray(const QVariant& list)
{
    if (list.typeId() != QMetaType::QVariantList)
        return QStringList();
    QStringList texts;
    for (const QVariant& element : list.toList()) {
        const QString text = DictionaryExt::valueText(element);
        // An element without text becomes "" and is not dropped, so indexes match the reply: "a",
        // null, "b" gives "a", "", "b".
        texts << (text.isNull() ? QStringLiteral("") : StringExt::unescape(text));
    }
    return texts;
}

void DaijiaConfigModel::warnParse(const QVariant& warnings)
{
    // The heading is written only while the string is null; warnings are then appended without a
    // separator, so "a" and "b" give "注意事项:ab".
    if (m_zhuYiStr.isNull())
        m_zhuYiStr = QStringLiteral("注意事项:");
    if (warnings.typeId() != QMetaType::QVariantList)
        return;
    // Warnings that are no text or number have nothing to show.
    for (const QVariant& element : warnings.toList())
        m_zhuYiStr += DictionaryExt::valueText(element);
}

// List order decides: with the second and third choices selected, the second is returned. The
// pointer is borrowed from m_froAry, so do not keep it across another parse.
const DaiVelmoraSpare* DaijiaConfigModel::firstSelected() const
{
    for (const auto& spare : m_froAry) {
        if (spare->selected())
            return spare.get();
    }
    return nullptr;
}

QString DaijiaConfigModel::keyForSpare() const
{
    const DaiVelmoraSpare* spare = firstSelected();
    // A null string tells the caller that nothing is selected.
    return spare ? spare->key() : QString();
}

QString DaijiaConfigModel::textForSpare() const
{
    const DaiVelmoraSpare* spare = firstSelected();
    if (!spare)
        return QString();
    return spare->text().isNull() ? QStringLiteral("") : spare->text();
}
