#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"

#include "chauffeur/models/DaijiaReplyText.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

#include <QVariantList>
#include <QVariantMap>

namespace
{

// A text as it is, a number as its decimal text; "" for anything else, so that every row
// keeps its three places.
QString placeOf(const QVariantMap& discount, const QString& key)
{
    const QString text = DictionaryExt::stringForKey(discount, key);
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

DaiJiaGetSourceDiscountsModel::DaiJiaGetSourceDiscountsModel(QObject* parent)
    : MVTModel(parent)
{
    // A supplier's discounts on a quote: nothing of the user's goes or comes back.
    declarePublic();
}

QString DaiJiaGetSourceDiscountsModel::failureText() const
{
    return DaijiaReplyText::failureText(resultCode(), m_message);
}

void DaiJiaGetSourceDiscountsModel::loading(
    const QString& quoteId, int sourceId, const QString& serviceType, const QString& cityId, const QString& time)
{
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("chauffeur")) + QStringLiteral("/Interface/v120906/GetSourceDiscounts.php"));
    // The brackets of the keys go as they stand; the values are server texts and are encoded.
    const QString query
        = QStringLiteral("o[i]=%1&o[s]=%2&o[l]=%3&o[pci]=%4&o[pt]=%5")
              .arg(StringExt::encodeString(quoteId), QString::number(sourceId), StringExt::encodeString(serviceType),
                  StringExt::encodeString(cityId), StringExt::encodeString(time));
    addUrlStringWithParam(url, query);
    load();
}

void DaiJiaGetSourceDiscountsModel::response(int code)
{
    setResultCode(code);
    MVTModel::response(code);
}

int DaiJiaGetSourceDiscountsModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    parseFromArray(reply.data());
    return MVTResult::Success;
}

void DaiJiaGetSourceDiscountsModel::parseFromArray(const QVariant& discounts)
{
    m_sourceDiscountsArray << QStringLiteral("0") << QStringLiteral("不选择优惠") << QStringLiteral("没有选中优惠");
    if (discounts.typeId() != QMetaType::QVariantList)
        return;
    for (const QVariant& value : discounts.toList()) {
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap discount = value.toMap();
        m_sourceDiscountsArray << placeOf(discount, QStringLiteral("i")) << placeOf(discount, QStringLiteral("o"))
                               << placeOf(discount, QStringLiteral("d"));
    }
}
