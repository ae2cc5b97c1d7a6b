// An order's details, as the push opener, the details screens and the reminder read them.
// fuzz-keys: success data text otp sn st li pi di ci c ui pcn pd pt pds n a ot ct x y cn dc cg cs io idf irb f tp vas
// fuzz-keys: urn urg pn e cp op sp si tip
// fuzz-seed: standin GET /orders/v121128/OrderDetails.php?sn=131105100001
// fuzz-seed: standin GET /orders/v121128/OrderDetails.php?sn=131106600002
// fuzz-seed: standin GET /orders/v121128/OrderDetails.php?sn=0
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "orders/models/VadedoOrderDetails.h"

namespace
{
const FuzzTarget orderDetailsReplyTarget(__FILE__, [](const QByteArray& input) {
    VadedoOrderDetails model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "the details answer 0 or 1");
    FuzzTarget::require(result == 1 || model.success(), "only an accepted reply answers 0");
    const QString fee = model.fee();
    FuzzTarget::require(fee.isEmpty() || fee.startsWith(QStringLiteral("油")) || fee.startsWith(QLatin1Char('|')),
        "the fee words begin with fuel or a bar");
    FuzzTarget::require(model.cgStr() == QStringLiteral("自动挡") || model.cgStr() == QStringLiteral("手动挡")
            || model.cgStr().isEmpty(),
        "the gearbox is one of its two words");
    FuzzTarget::require(result == 0 || !model.failureText().isEmpty(), "a refusal always has words to show");
});
} // namespace
