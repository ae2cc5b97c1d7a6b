#include "PromotionRuleService.h"

#include "QuoteMarket.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <iterator>

namespace
{

struct Rules {
    const char* title;
    const char* lines; // one rule a line
};

// In the order of the home banners, whose activities these are.
const Rules kRules[] = {
    {"新用户自驾首单立减50元",
        "1. 活动时间：即日起至本月月底。\n"
        "2. 活动对象：首次预订自驾租车的新用户，每个手机号、证件号限享一次。\n"
        "3. 优惠方式：租期满2天的订单，门店取车结算时立减50元。\n"
        "4. 本优惠不与其他优惠同享，不可兑换现金。"},
    {"接机服务8折起",
        "1. 活动时间：即日起至本月月底。\n"
        "2. 在线预订接机服务，按车型享8折至9折优惠，以下单页面显示价格为准。\n"
        "3. 航班延误时司机免费等候，航班落地后60分钟内不另收费。\n"
        "4. 请至少在用车前24小时提交订单。"},
    {"境外租车 全球万家门店",
        "1. 覆盖美国、澳洲、欧洲等地万家门店，中文预订，当地取车。\n"
        "2. 预订须使用主驾驶人本人姓名，取车时出示护照、中国驾照及翻译件和国际信用卡。\n"
        "3. 提前30天以上预订可享早订优惠。\n"
        "4. 取车前48小时以上取消订单不收取费用。"},
    {"婚庆用车 豪华车队",
        "1. 奔驰、宝马、奥迪头车任选，跟车可按需组合。\n"
        "2. 请至少提前7天预订，每车含8小时、100公里。\n"
        "3. 超时、超公里按车型另行计费，婚车装饰费用另计。\n"
        "4. 如需取消，请于用车前3天联系客服。"},
};

// The text as it stands between the quotes of a JSON string.
QByteArray escaped(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(2, array.size() - 4);
}

} // namespace

void PromotionRuleService::registerRoutes(StandinServer& server)
{
    server.route(
        QStringLiteral("/Interface/GetDiscount.php"), QStringLiteral("text"), this, &PromotionRuleService::rules);
}

StandinReply PromotionRuleService::rules(const StandinRequest& request) const
{
    bool ok = false;
    const uint id = request.queryValue(QStringLiteral("id")).toUInt(&ok);
    QString title;
    QStringList lines;
    if (ok && id >= 1 && id <= std::size(kRules)) {
        title = QString::fromUtf8(kRules[id - 1].title);
        lines = QString::fromUtf8(kRules[id - 1].lines).split(QLatin1Char('\n'));
    } else if (const QuoteMarket::Discount* discount = ok && m_market ? m_market->discountById(int(id)) : nullptr) {
        // A firm's discount: its own conditions, then the terms every discount shares.
        title = discount->title;
        const QStringList conditions = discount->content.split(QStringLiteral("[LEK]"));
        for (const QString& condition : conditions)
            lines.append(QStringLiteral("%1. %2。").arg(lines.size() + 1).arg(condition));
        lines.append(QStringLiteral("%1. 预订时请说明使用本优惠，优惠金额以门店结算为准。").arg(lines.size() + 1));
        lines.append(QStringLiteral("%1. 本优惠不与其他优惠同享。").arg(lines.size() + 1));
    } else {
        return StandinReply::refusal(QStringLiteral("text"), QStringLiteral("该活动不存在或已结束"));
    }
    // Each line is escaped on its own and the lines joined by raw CR LF, as the back
    // office keeps the text its form was sent with.
    QByteArrayList escapedLines;
    for (const QString& line : std::as_const(lines))
        escapedLines.append(escaped(line));
    return StandinReply::jsonText("{\n    \"success\": true,\n    \"title\": \"" + escaped(title)
        + "\",\n    \"data\": \"" + escapedLines.join("\r\n") + "\"\n}\n");
}
