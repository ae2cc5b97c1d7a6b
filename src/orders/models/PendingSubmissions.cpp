/*
 * Keeps two lists in one property list file: submissions whose outcome is unknown and order
 * numbers already known. A look-up or a change starts by reading the whole file into a Record; a
 * change edits that copy and writes all of it back, so nothing is held in memory between calls.
 * Both lists run oldest first and are cut from the front once they pass their limits.
 */
#include "orders/models/PendingSubmissions.h"

#include "core/storage/FileHelpers.h"
#include "platform/base/AppPaths.h"
#include "platform/base/KeptFile.h"
#include "platform/base/PlistCodec.h"

namespace
{
const QString kPendingUnknownKey = QStringLiteral("unknown");
const QString kPendingKnownKey = QStringLiteral("known");
// A record that grows without bound would be read at every submission.
constexpr int kPendingUnknownLimit = 50;
const KeptFile kPendingSubmissionsFile{AppPaths::documentsPath, PendingSubmissions::fileName()};
} // namespace

PendingSubmissions::Record PendingSubmissions::read()
{
    // An unreadable file gives the same empty record as one with nothing in it. Entries of another
    // type, empty order numbers and intents without a road are skipped singly, so the rest still
    // load.
    Record record;
    bool ok = false;
    const QVariantMap stored = PlistCodec::dictionaryFromFile(kPendingSubmissionsFile.path(), &ok);
    if (!ok)
        return record;
    for (const QVariant& entry : stored.value(kPendingUnknownKey).toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const SubmissionIntent intent = SubmissionIntent::fromMap(entry.toMap());
        if (!intent.isEmpty())
            record.unknown.append(intent);
    }
    for (const QVariant& orderNo : stored.value(kPendingKnownKey).toList()) {
        if (orderNo.typeId() == QMetaType::QString && !orderNo.toString().isEmpty())
            record.known.append(orderNo.toString());
    }
    return record;
}

bool PendingSubmissions::write(const Record& record)
{
    QVariantList unknown;
    for (const SubmissionIntent& intent : record.unknown)
        unknown.append(intent.toMap());
    const QVariantMap stored{{kPendingUnknownKey, unknown}, {kPendingKnownKey, record.known}};
    // The contact's telephone is the user's own: the file is the user's alone, replaced whole.
    return FileHelpers::writeAtomically(kPendingSubmissionsFile.path(), PlistCodec::toXml(stored));
}

std::optional<SubmissionIntent> PendingSubmissions::unknownLike(const SubmissionIntent& intent)
{
    for (const SubmissionIntent& kept : read().unknown) {
        if (kept.sameIntent(intent))
            return kept;
    }
    return std::nullopt;
}

QList<SubmissionIntent> PendingSubmissions::unknown()
{
    return read().unknown;
}

bool PendingSubmissions::keepUnknown(const SubmissionIntent& intent)
{
    if (intent.isEmpty())
        return false;
    Record record = read();
    // Dropping the earlier copy first moves a repeated intent to the end, with its newest sentAt
    // and knownOrders. With 50 others kept, the append makes 51 and the loop below drops the
    // oldest.
    record.unknown.removeIf([&intent](const SubmissionIntent& kept) { return kept.sameIntent(intent); });
    record.unknown.append(intent);
    while (record.unknown.size() > kPendingUnknownLimit)
        record.unknown.removeFirst();
    return write(record);
}

bool PendingSubmissions::settle(const SubmissionIntent& intent)
{
    Record record = read();
    // removeIf gives the number removed: zero means nothing was kept, which counts as settled
    // without a write.
    if (!record.unknown.removeIf([&intent](const SubmissionIntent& kept) { return kept.sameIntent(intent); }))
        return true;
    return write(record);
}

QStringList PendingSubmissions::knownOrders()
{
    return read().known;
}

bool PendingSubmissions::noteOrder(const QString& orderNo)
{
    if (orderNo.isEmpty())
        return false;
    Record record = read();
    // A number already kept holds its place in the list and costs no write.
    if (record.known.contains(orderNo))
        return true;
    record.known.append(orderNo);
    while (record.known.size() > kKnownLimit)
        record.known.removeFirst();
    return write(record);
}
