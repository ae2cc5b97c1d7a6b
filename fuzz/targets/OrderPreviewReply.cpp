// The overseas booking preview's reply, read as the booking screen reads it (per site), and
// its extras' pairs as the booking takes them.
// fuzz-keys: success data text site reference_no status on_request region pickup dropoff from_date_0
// fuzz-keys: from_date_1 to_date_0 to_date_1 driver_age user region_cn pickup_en dropoff_en from_cn_week
// fuzz-keys: to_cn_week dropoff_region_cn pickup_address dropoff_address pickup_address_0 dropoff_address_0
// fuzz-keys: at_airport requirements exchange_rate extras_currency one_way one_way_charge_rmb city_cn
// fuzz-keys: dropoff_city_cn fuel_policy_tips cdw_excess_tips title content reference datetime url id tips flag
// fuzz-keys: msg extras_arr type currency price name available quxiao zifu mianpeixian price_usd
// fuzz-keys: total_price_rmb car_name base_price base_price_rmb days
// fuzz-tokens: true false null tj ha ct [LEK] 101.EQP
// fuzz-seed: text {"success":true,"data":{"site":"ha","reference_no":"HA1","extras_arr":[{"name":"101.EQP","price":"9"}],"quxiao":{"id":51},"tips":[{"flag":1,"msg":"x"}]}}
// fuzz-seed: text {\n"success":true,\n"data":{"site":"tj","requirements":"a\nb","mianpeixian":{"id":56,"total_price_rmb":"12"}}}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "overseas/models/OrderPreviewWModel.h"

namespace
{
const FuzzTarget orderPreviewReplyTarget(__FILE__, [](const QByteArray& input) {
    for (const char* site : {"tj", "ha", "ct"}) {
        OrderPreviewWModel model(12, 345, QString::fromLatin1(site), nullptr);
        const int result = model.parseReply(input);
        FuzzTarget::require(result == 0 || result == 1, "a preview answers 0 or 1");
        FuzzTarget::require(model.success() == (result == 0), "success goes with the result");
        FuzzTarget::require(result == 1 || model.carInfo() != nullptr, "a preview has its car");
        FuzzTarget::require(result == 1 || qstrcmp(site, "ha") != 0 || !model.orderId().isEmpty(),
            "a \"ha\" preview has its reference");
        const QVariantList pairs = model.obtainQueryArray();
        FuzzTarget::require(pairs.size() == model.localPays().size() + model.orderPays().size(), "one pair an extra");
        for (const QVariant& pair : pairs)
            FuzzTarget::require(pair.toMap().size() == 1, "each extra is one pair");
        for (const QVariant& tip : model.ctTips())
            FuzzTarget::require(tip.typeId() == QMetaType::QVariantMap, "every tip is an object");
    }
});
} // namespace
