#include "PromotionRuleService.h"

#include "QuoteMarket.h"
#include "SampleReply.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace
{

const QString kPromotionRuleServicePath = QStringLiteral("/Interface/GetDiscount.php");

// The text as it stands between the quotes of a JSON string.
QByteArray promotionRuleServiceEscaped(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(2, array.size() - 4);
}

} // namespace

void PromotionRuleService::registerRoutes(StandinServer& server)
{
    server.route(kPromotionRuleServicePath, QStringLiteral("text"), this, &PromotionRuleService::rules);
}

StandinReply PromotionRuleService::rules(const StandinRequest& request) const
{
    bool ok = false;
    const uint id = request.queryValue(QStringLiteral("id")).toUInt(&ok);
    // The home banners' activities are samples, kept as the back office writes them.
    const QString sample
        = ok ? SampleReply::keyedName(kPromotionRuleServicePath, QStringLiteral("id"), QString::number(id)) : QString();
    if (!sample.isEmpty())
        return StandinReply::jsonText(SampleReply::bytes(sample));
    const QuoteMarket::Discount* discount = ok && m_market ? m_market->discountById(int(id)) : nullptr;
    if (!discount)
        return StandinReply::refusal(QStringLiteral("text"), QStringLiteral("该活动不存在或已结束"));
    // A firm's discount: its own conditions, then the terms every discount shares.
    QStringList lines;
    const QStringList conditions = discount->content.split(QStringLiteral("[LEK]"));
    for (const QString& condition : conditions)
        lines.append(QStringLiteral("%1. %2。").arg(lines.size() + 1).arg(condition));
    lines.append(QStringLiteral("%1. 预订时请说明使用本优惠，优惠金额以门店结算为准。").arg(lines.size() + 1));
    lines.append(QStringLiteral("%1. 本优惠不与其他优惠同享。").arg(lines.size() + 1));
    // Each line is escaped on its own and the lines joined by raw CR LF, as the back
    // office keeps the text its form was sent with.
    QByteArrayList escapedLines;
    for (const QString& line : std::as_const(lines))
        escapedLines.append(promotionRuleServiceEscaped(line));
    return StandinReply::jsonText("{\n    \"success\": true,\n    \"title\": \""
        + promotionRuleServiceEscaped(discount->title) + "\",\n    \"data\": \"" + escapedLines.join("\r\n")
        + "\"\n}\n");
}
