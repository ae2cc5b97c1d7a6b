// A reply read by the JSON scanner instead of a document (the quote search's long lists): it
// must take exactly the bytes QJsonDocument takes and read the same values from them, and the
// shallow envelope over it must answer as the full one does.
// fuzz-keys: success data message text c st s
// fuzz-tokens: true false null \\u0000 \\ud83d\\ude97 \\ud800 1e308 1e309 -0 9007199254740993 9223372036854775808 \xef\xbb\xbf
// fuzz-seed: standin GET /Interface/SelfDriveList.php?rci=010&reci=010&rt=2027-01-10%2010:00&ret=2027-01-12%2010:00
// fuzz-seed: text {"success":1,"message":"ok","n":-1.5e3,"t":true,"z":null,"data":{"c":[1,"2",[{}]]}}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/model/JsonScanner.h"
#include "core/model/ReplyEnvelope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <optional>

namespace
{
// A text as both readers agree on it. The scanner reads texts through UTF-8, where a lone
// surrogate cannot stand (it becomes U+FFFD; the JSON reader keeps it), and the UTF-8 reading
// drops a byte-order mark at a text's start (the JSON reader keeps it in a text with escapes).
// Neither is a text of Chinese or a key any parser reads.
QString comparable(const QString& text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(unit).append(text.at(++i));
        } else if (unit != QChar(QChar::ByteOrderMark) || !kept.isEmpty()) {
            kept.append(unit.isSurrogate() ? QChar(QChar::ReplacementCharacter) : unit);
        }
    }
    return kept;
}

// The value with every key and text made comparable; nothing when two keys then fall together.
std::optional<QVariant> comparable(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap object = value.toMap();
        QVariantMap keyed;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            std::optional<QVariant> inner = comparable(it.value());
            if (!inner)
                return std::nullopt;
            keyed.insert(comparable(it.key()), *inner);
        }
        if (keyed.size() != object.size())
            return std::nullopt;
        return keyed;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList array;
        for (const QVariant& element : value.toList()) {
            std::optional<QVariant> inner = comparable(element);
            if (!inner)
                return std::nullopt;
            array.append(*inner);
        }
        return array;
    }
    if (value.typeId() == QMetaType::QString)
        return comparable(value.toString());
    return value;
}

// Whether an object holds one key twice as the JSON reader gives keys: it drops a byte-order
// mark at a key's start ({"\uFEFFf":"","f":"Z"} has "f" twice) but told the keys apart while
// reading, so it keeps both, and which one a reader takes is its own choice (the scanner keeps
// the later, the JSON reader's map the marked one). Neither is a key any reply has.
bool repeatsKey(const QJsonValue& value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QStringList keys = object.keys();
        if (QSet<QString>(keys.begin(), keys.end()).size() != keys.size())
            return true;
        for (const QJsonValue& inner : object) {
            if (repeatsKey(inner))
                return true;
        }
    } else if (value.isArray()) {
        for (const QJsonValue& inner : value.toArray()) {
            if (repeatsKey(inner))
                return true;
        }
    }
    return false;
}

bool isNested(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList;
}

const FuzzTarget scannedJsonReplyTarget(__FILE__, [](const QByteArray& input) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input, &error);
    const bool taken = error.error == QJsonParseError::NoError;
    FuzzTarget::require(JsonScanner::isDocument(input) == taken, "the scanner takes what the JSON reader takes");
    const bool repeated
        = taken && repeatsKey(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
    if (taken) {
        JsonScanner scanner(input);
        const std::optional<QVariant> scanned = comparable(scanner.readValue());
        FuzzTarget::require(scanner.peek() == JsonScanner::Kind::End, "the scanner ends with the document");
        const std::optional<QVariant> expected = comparable(document.toVariant());
        if (scanned && expected && !repeated)
            FuzzTarget::require(*scanned == *expected, "the scanner reads what the JSON reader reads");
    }
    {
        const ReplyEnvelope full = ReplyEnvelope::decode(input);
        const ReplyEnvelope shallow = ReplyEnvelope::decodeShallow(input);
        FuzzTarget::require(shallow.isObject() == full.isObject(), "the shallow envelope is an object as the full one");
        // A key the two readers tell apart by a byte-order mark alone leaves them with different
        // members; the rest of the comparison holds only without one.
        if (repeated)
            return;
        FuzzTarget::require(shallow.flag() == full.flag(), "the shallow envelope reads success as the full one");
        const QVariantMap& object = full.object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (isNested(it.value()) || comparable(it.key()) != it.key())
                continue;
            FuzzTarget::require(comparable(shallow.object().value(it.key())) == comparable(it.value()),
                "a scalar reads the same shallow");
            FuzzTarget::require(
                comparable(shallow.text(it.key())) == comparable(full.text(it.key())), "a text reads the same shallow");
        }
    }
});
} // namespace
