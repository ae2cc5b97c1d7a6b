// The record of bookings whose outcome stayed unknown, which every form reads before it sends:
// its intents are compared with the form's and matched against a listed order and an order's
// details, and the record is written back whole when one is kept or settled.
// fuzz-tokens: bplist00 <?xml <plist <dict> </dict> <key> </key> <string> </string> <array> </array> <integer> <date>
// fuzz-tokens: unknown known road car gearbox firm site serviceType rentTime returnTime rentPlace returnPlace contact knownOrders sentAt velmora overseas
// fuzz-seed: text <?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>unknown</key><array><dict><key>road</key><string>velmora</string><key>car</key><string>大众速腾</string><key>rentTime</key><string>2026-12-20 10:00</string><key>returnTime</key><string>2026-12-22 10:00</string><key>contact</key><string>13800138000</string><key>knownOrders</key><array><string>1312001</string></array><key>sentAt</key><string>2026-12-16T10:00:00Z</string></dict></array><key>known</key><array><string>1312001</string></array></dict></plist>

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "orders/models/DaijiaOrderListItem.h"
#include "orders/models/OrderWListItem.h"
#include "orders/models/PendingSubmissions.h"
#include "platform/base/AppPaths.h"

namespace
{
const FuzzTarget pendingSubmissionsFileTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::writeFile(AppPaths::documentsFile(PendingSubmissions::fileName()), input);
    const QList<SubmissionIntent> kept = PendingSubmissions::unknown();
    const QVariantMap listed{{"sn", "1312002"}, {"cn", "大众 速腾"}, {"rt", "2026-12-20 10:00"},
        {"ret", "2026-12-22 10:00"}, {"mp", "13800138000"}, {"at", "2026-12-16 18:00:00"}};
    for (const SubmissionIntent& intent : kept) {
        FuzzTarget::require(!intent.isEmpty(), "a kept intent names its road");
        intent.matches(DaijiaOrderListItem::fromReply(listed));
        intent.matches(OrderWListItem::fromReply(listed));
        intent.fitsDetails(
            {{"li", QVariantMap{{"pd", "2026-12-20"}, {"pt", "10:00"}}}, {"ci", QVariantMap{{"cg", "AT"}}}});
    }
    PendingSubmissions::knownOrders();
    if (kept.isEmpty())
        return;
    // Each look-up reads the file, so every intent is compared with its copy read once more and
    // only one is looked up: a long record costs no more than its length.
    const QList<SubmissionIntent> again = PendingSubmissions::unknown();
    FuzzTarget::require(again.size() == kept.size(), "the record reads the same twice");
    for (qsizetype i = 0; i < kept.size(); ++i)
        FuzzTarget::require(again.at(i).sameIntent(kept.at(i)), "a kept intent is found again");
    FuzzTarget::require(PendingSubmissions::unknownLike(kept.last()).has_value(), "a kept intent is looked up");
    // Settled, it is no longer asked about; what else was kept stays.
    PendingSubmissions::settle(kept.first());
    FuzzTarget::require(!PendingSubmissions::unknownLike(kept.first()).has_value(), "a settled intent is gone");
});
} // namespace
