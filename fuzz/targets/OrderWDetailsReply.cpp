// The overseas order details' reply, read for an order of each site, with its options and the
// preview record it makes.
// fuzz-keys: success data status_msg status_reason base_price base_price_rmb site extras_arr extras
// fuzz-keys: mianpeixian quxiao zifu first_name last_name flight_no arrival_dt_0 arrival_dt_1_0
// fuzz-keys: arrival_dt_1_1 user_country country user_city username phone email driver_license title
// fuzz-keys: remark go_other_region payment_type deposit deposit_rmb deposit_currency arrival_pay
// fuzz-keys: arrival_pay_rmb arrival_pay_currency id name quantity currency price total_price_rmb
// fuzz-keys: reference_no car_name pickup_en
// fuzz-tokens: true false null tj ha ct partpaid [LEK] None
// fuzz-seed: file tests/fixtures/replies/mobile/order_details_tj.php/full-order.json
// fuzz-seed: file tests/fixtures/replies/mobile/order_details_ha.php/full-order.json
// fuzz-seed: file tests/fixtures/replies/mobile/order_details_ct.php/deposit-order.json
// fuzz-seed: text {"success":false,"data":"订单不存在"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "overseas/models/OrderWDetails.h"

namespace
{
const FuzzTarget orderWDetailsReplyTarget(__FILE__, [](const QByteArray& input) {
    for (const char* site : {"tj", "ha", "ct"}) {
        auto preview = std::make_shared<OrderPreviewWModel>();
        preview->setSite(QString::fromLatin1(site));
        OrderWDetails model(QStringLiteral("R1"), preview, nullptr);
        const int result = model.parseReply(input);
        FuzzTarget::require(result == 0 || result == 1, "details answer 0 or 1");
        FuzzTarget::require(model.success() == (result == 0), "success goes with the result");
        if (result == 1) {
            FuzzTarget::require(model.previewWModel() == preview, "a refusal keeps the given preview");
            continue;
        }
        FuzzTarget::require(
            model.previewWModel() != nullptr && model.previewWModel() != preview, "an order has a new preview record");
        FuzzTarget::require(!model.flightInfo().flightNo().isEmpty(), "a flight number or \"None\"");
        FuzzTarget::require(!model.customerName().contains(QLatin1String("(null)")), "no \"(null)\" in the name");
        const QString readSite = model.site();
        if (readSite != QLatin1String("tj") && readSite != QLatin1String("ha"))
            FuzzTarget::require(model.prepaidOptions().isEmpty(), "only tj and ha prepay options");
        if (readSite == QLatin1String("tj"))
            FuzzTarget::require(model.prepaidOptions().size() <= 1, "tj prepays one insurance at most");
        if (readSite == QLatin1String("ha"))
            FuzzTarget::require(model.prepaidOptions().size() <= 2, "ha prepays two options at most");
        for (const QVariant& value : {model.paymentType(), model.isDeposit(), model.isArrival_pay_rmb()})
            FuzzTarget::require(
                !value.isValid() || value.typeId() != QMetaType::QVariantMap, "payment fields are texts or numbers");
    }
});
} // namespace
