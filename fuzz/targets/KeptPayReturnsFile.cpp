// The payment app's returns kept unverified ("PayReturns.json") as a damaged disk or another
// program left them: read within the bounds, each one the page and the start-up would send
// again, and written back whole when one is kept or settled.
// fuzz-keys: order url
// fuzz-tokens: movantaalipay://SafePay? resultStatus=9000 &result= &sign= [ ] { } null
// fuzz-seed: text [{"order":"131105100001","url":"movantaalipay://SafePay?resultStatus=9000&result=a%26b&sign=x"},{"order":"","url":"movantaalipay://SafePay?resultStatus=6001"}]

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "orders/models/KeptPayReturns.h"

#include <QHash>

#include <algorithm>

namespace
{
QHash<QString, int> keptPayReturnCounts(const QList<KeptPayReturns::Return>& kept)
{
    QHash<QString, int> counts;
    for (const KeptPayReturns::Return& entry : kept)
        ++counts[entry.orderNO];
    return counts;
}

// Each order within its own bound, and the orders within theirs.
bool keptPayReturnsWithinBounds(const QList<KeptPayReturns::Return>& kept)
{
    const QHash<QString, int> counts = keptPayReturnCounts(kept);
    return counts.size() <= KeptPayReturns::kMaxOrders
        && std::all_of(counts.cbegin(), counts.cend(), [](int count) { return count <= KeptPayReturns::kMaxReturns; });
}

bool holdsKeptPayReturn(const QList<KeptPayReturns::Return>& kept, const QUrl& url)
{
    return std::any_of(kept.begin(), kept.end(), [&url](const KeptPayReturns::Return& entry) {
        return entry.url.toString(QUrl::FullyEncoded) == url.toString(QUrl::FullyEncoded);
    });
}

const FuzzTarget keptPayReturnsFileTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::writeFile(KeptPayReturns::storePath(), input);
    const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
    FuzzTarget::require(keptPayReturnsWithinBounds(kept), "the store stays within its bounds");
    for (const KeptPayReturns::Return& entry : kept)
        FuzzTarget::require(entry.url.isValid() && !entry.url.isEmpty(), "only a usable return is sent again");
    const QUrl added(QStringLiteral("movantaalipay://SafePay?resultStatus=9000&sign=fuzz"));
    const QString order = QStringLiteral("131105100001");
    // The same return already kept for another order stays that order's.
    const bool another = std::any_of(kept.begin(), kept.end(), [&](const KeptPayReturns::Return& entry) {
        return entry.url.toString(QUrl::FullyEncoded) == added.toString(QUrl::FullyEncoded) && !entry.orderNO.isEmpty()
            && entry.orderNO != order;
    });
    const QHash<QString, int> counts = keptPayReturnCounts(kept);
    const bool roomless = counts.value(order) >= KeptPayReturns::kMaxReturns
        || (!counts.contains(order) && counts.size() >= KeptPayReturns::kMaxOrders);
    const bool addedKept = KeptPayReturns::keep(order, added);
    FuzzTarget::require(addedKept || roomless, "a return is refused only past its order's bound or the orders'");
    FuzzTarget::require(!addedKept || another || KeptPayReturns::awaits(order), "a kept return reads back");
    const QList<KeptPayReturns::Return> after = KeptPayReturns::all();
    FuzzTarget::require(keptPayReturnsWithinBounds(after), "keeping stays within the bounds");
    // Nothing kept before makes room for it.
    for (const KeptPayReturns::Return& entry : kept)
        FuzzTarget::require(holdsKeptPayReturn(after, entry.url), "a return kept before stays");
    KeptPayReturns::settle(added);
    FuzzTarget::require(!holdsKeptPayReturn(KeptPayReturns::all(), added), "a settled return goes");
});
} // namespace
