/*
 * Answers the order form's two questions by looking a supplier up in the market's table and
 * deriving the reply from its id. Both handlers go through supplier() and refuse when it finds
 * nothing. The number of discounts and of tips comes from remainders of the id, so the same
 * supplier gets the same rows on each call. Nothing is stored between requests.
 */
#include "ChauffeurOrderOptionService.h"

#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace
{

const QString kChauffeurOrderOptionServiceFolder = QStringLiteral("/Interface/v120906/");

StandinReply refusal(const QString& text)
{
    return StandinReply::json(QJsonObject{{"success", false}, {"text", text}});
}

struct DiscountRow {
    const char* id;
    const char* name;
    const char* description;
};

// Handed out from the top, so the order of the rows decides which suppliers show which discount.
// There must be at least three, the highest remainder discounts() can reach.
const DiscountRow kChauffeurOrderOptionServiceDiscounts[] = {
    {"31", "新客立减30元", "首次预订立减30元<br />不与其他优惠同享"},
    {"32", "满500减50", "订单满500元减50元<br />每单限用一次"},
    {"33", "免费升级车型", "视当日车辆情况免费升级<br />以供应商确认为准"},
};

// configuration() takes two to four of these from the top, so shortening the table below four
// would make it read past the end.
const char* const kTips[] = {
    "司机将在用车前1小时与您联系",
    "超时费用、超公里费用[LEK]请在用车结束后与司机结算",
    "如需取消订单，请提前24小时告知",
    "高速费、停车费以实际发生为准",
};

} // namespace

ChauffeurOrderOptionService::ChauffeurOrderOptionService(const ChauffeurMarket& market)
    : m_market(market)
{
}

void ChauffeurOrderOptionService::registerRoutes(StandinServer& server)
{
    // Both handlers are bound to this object, which must live as long as the server may call them.
    server.route(kChauffeurOrderOptionServiceFolder + QStringLiteral("GetSourceDiscounts.php"), QStringLiteral("text"),
        this, &ChauffeurOrderOptionService::discounts);
    server.route(kChauffeurOrderOptionServiceFolder + QStringLiteral("DaijiaConfig.php"), QStringLiteral("text"), this,
        &ChauffeurOrderOptionService::configuration);
}

const ChauffeurMarket::Supplier* ChauffeurOrderOptionService::supplier(int id) const
{
    for (const ChauffeurMarket::Supplier& supplier : m_market.suppliers()) {
        if (supplier.id == id)
            return &supplier;
    }
    return nullptr;
}

StandinReply ChauffeurOrderOptionService::discounts(const StandinRequest& request) const
{
    // The list's quote ids read "type-supplier-car-city" and what may follow.
    const QStringList parts = request.queryValue(QStringLiteral("o[i]")).split(QLatin1Char('-'));
    // The size is tested before the second part is read. An id without dashes, such as a platform
    // number, splits into one part and is refused; a part that is no number becomes 0 in the
    // lookup.
    const ChauffeurMarket::Supplier* found = parts.size() >= 4 ? supplier(parts.at(1).toInt()) : nullptr;
    if (!found)
        return refusal(QStringLiteral("报价已失效，请重新搜索"));
    QJsonArray list;
    // Gives 0 to 3: supplier 203 leaves a remainder of 3 and gets all three rows, while an id
    // divisible by 4 gets an empty list in a successful reply.
    const int count = found->id % 4;
    for (int i = 0; i < count; ++i) {
        const DiscountRow& row = kChauffeurOrderOptionServiceDiscounts[i];
        list.append(QJsonObject{{"i", QString::fromLatin1(row.id)}, {"o", QString::fromUtf8(row.name)},
            {"d", QString::fromUtf8(row.description)}});
    }
    return StandinReply::json(QJsonObject{{"success", true}, {"data", list}});
}

StandinReply ChauffeurOrderOptionService::configuration(const StandinRequest& request) const
{
    const ChauffeurMarket::Supplier* found = supplier(request.queryValue(QStringLiteral("pi")).toInt());
    if (!found)
        return refusal(QStringLiteral("供应商不存在"));
    QJsonArray tips;
    // Gives 2 to 4: for supplier 203 the remainder is 2, so four tips are sent.
    const int tipCount = 2 + found->id % 3;
    for (int i = 0; i < tipCount; ++i)
        tips.append(QString::fromUtf8(kTips[i]));
    QJsonObject data{{"tip", tips}, {"note", QJsonArray{QStringLiteral("请携带有效证件")}},
        {"text", QStringLiteral("%1为您服务").arg(found->name)}};
    // One supplier sends its rate as text, as some of the real ones do.
    data.insert(QStringLiteral("inv"), found->id == 203 ? QJsonValue(QStringLiteral("6")) : QJsonValue(6));
    if (request.queryValue(QStringLiteral("lt")) == QLatin1String("4"))
        data.insert(QStringLiteral("warn"),
            QJsonArray{QStringLiteral("用车时长按自然日计算，"), QStringLiteral("每日不超过8小时。")});
    const int source = request.queryValue(QStringLiteral("si")).toInt();
    // The first choice has its key as a number and the other two as text, so a reader has to
    // accept both forms. For other sources "fro" is absent, not empty.
    if (source == 2 || source == 4) {
        data.insert(QStringLiteral("fro"),
            QJsonArray{QJsonObject{{"k", 1}, {"t", "chk"}, {"m", QStringLiteral("同级车型均可")}},
                QJsonObject{{"k", "2"}, {"t", "num"}, {"m", QStringLiteral("可接受加价")},
                    {"m2", QStringLiteral("最多加价(元)")}},
                QJsonObject{{"k", "3"}, {"t", "txt"}, {"m", QStringLiteral("其他要求")},
                    {"m2", QStringLiteral("请填写您的要求")}}});
    }
    return StandinReply::json(QJsonObject{{"success", true}, {"data", data}});
}
