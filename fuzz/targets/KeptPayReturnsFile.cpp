// The payment app's returns kept unverified ("PayReturns.json") as a damaged disk or another
// program left them: read within the bound, each one the page and the start-up would send
// again, and written back whole when one is kept or settled.
// fuzz-keys: order url
// fuzz-tokens: movantaalipay://SafePay? resultStatus=9000 &result= &sign= [ ] { } null
// fuzz-seed: text [{"order":"131105100001","url":"movantaalipay://SafePay?resultStatus=9000&result=a%26b&sign=x"},{"order":"","url":"movantaalipay://SafePay?resultStatus=6001"}]

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "orders/models/KeptPayReturns.h"

#include <algorithm>

namespace
{
const FuzzTarget keptPayReturnsFileTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::writeFile(KeptPayReturns::storePath(), input);
    const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
    FuzzTarget::require(kept.size() <= KeptPayReturns::kMaxReturns, "the store stays within its bound");
    for (const KeptPayReturns::Return& entry : kept)
        FuzzTarget::require(entry.url.isValid() && !entry.url.isEmpty(), "only a usable return is sent again");
    const QUrl added(QStringLiteral("movantaalipay://SafePay?resultStatus=9000&sign=fuzz"));
    const QString order = QStringLiteral("131105100001");
    // The same return already kept for another order stays that order's.
    const bool another = std::any_of(kept.begin(), kept.end(), [&](const KeptPayReturns::Return& entry) {
        return entry.url.toString(QUrl::FullyEncoded) == added.toString(QUrl::FullyEncoded) && !entry.orderNO.isEmpty()
            && entry.orderNO != order;
    });
    KeptPayReturns::keep(order, added);
    FuzzTarget::require(another || KeptPayReturns::awaits(order), "a kept return reads back");
    const QList<KeptPayReturns::Return> after = KeptPayReturns::all();
    FuzzTarget::require(after.size() <= KeptPayReturns::kMaxReturns, "keeping stays within the bound");
    // Only the oldest of a full store may make room for it.
    const bool full = kept.size() == KeptPayReturns::kMaxReturns;
    for (qsizetype i = full ? 1 : 0; i < kept.size(); ++i) {
        FuzzTarget::require(std::any_of(after.begin(), after.end(),
                                [&](const KeptPayReturns::Return& entry) {
                                    return entry.url.toString(QUrl::FullyEncoded)
                                        == kept.at(i).url.toString(QUrl::FullyEncoded);
                                }),
            "a return kept before stays");
    }
    KeptPayReturns::settle(added);
    const QList<KeptPayReturns::Return> settled = KeptPayReturns::all();
    FuzzTarget::require(std::none_of(settled.begin(), settled.end(),
                            [&added](const KeptPayReturns::Return& entry) { return entry.url == added; }),
        "a settled return goes");
});
} // namespace
