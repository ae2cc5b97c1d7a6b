#include "platform/base/PlistCodec.h"

#include "platform/base/BinaryPlistCheck.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/PlistXml.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtEndian>

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace
{

// Property-list dates count seconds from 1 January 2001 UTC.
const qint64 kPlistEpochOffset = 978307200;

struct PlistDeleter {
    void operator()(void* node) const
    {
        if (node)
            plist_free(static_cast<plist_t>(node));
    }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// libplist keeps more than its getters give: whether an integer was unsigned, and a date's
// seconds as a real (its getter cuts those before 2001 towards 2001 and loses the sign of
// the last second of 2000). Both show in the binary form of the value on its own: after the
// "bplist00" header come the value's marker and its big-endian bytes.
constexpr uchar kUnsignedMarker = 0x14;
constexpr uchar kDateMarker = 0x33;

QByteArray standaloneBinary(plist_t node)
{
    PlistPtr copy(plist_copy(node));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(copy.get()), &bytes, &length);
    const QByteArray result(bytes, bytes ? static_cast<qsizetype>(length) : 0);
    std::free(bytes);
    return result;
}

uchar standaloneMarker(plist_t node)
{
    const QByteArray binary = standaloneBinary(node);
    return binary.size() > 8 ? static_cast<uchar>(binary.at(8)) : 0;
}

double dateSeconds(plist_t node)
{
    const QByteArray binary = standaloneBinary(node);
    if (binary.size() >= 17 && static_cast<uchar>(binary.at(8)) == kDateMarker) {
        const quint64 bits = qFromBigEndian<quint64>(binary.constData() + 9);
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof seconds);
        return seconds;
    }
    int32_t sec = 0;
    int32_t usec = 0;
    plist_get_date_val(node, &sec, &usec);
    return sec + usec / 1e6;
}

QVariant toVariant(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // A 16-byte integer is an unsigned one beyond the signed range.
        if (value > uint64_t(std::numeric_limits<qint64>::max()) && standaloneMarker(node) == kUnsignedMarker)
            return QVariant(static_cast<qulonglong>(value));
        const auto signedValue = static_cast<qint64>(value);
        if (signedValue >= std::numeric_limits<int>::min() && signedValue <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(signedValue));
        return QVariant(static_cast<qlonglong>(signedValue));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING: {
        // A text ends at its first NUL, as libplist's own keys and writer take it; its copying
        // reader would abort the process on a file that holds one inside a text.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        const auto size = static_cast<qsizetype>(text ? qstrnlen(text, length) : 0);
        return QVariant(QString::fromUtf8(text, size));
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        const QByteArray result(bytes, static_cast<qsizetype>(length));
        std::free(bytes);
        return QVariant(result);
    }
    case PLIST_DATE: {
        const double seconds = dateSeconds(node);
        const qint64 ms = std::llround(seconds * 1000.0) + kPlistEpochOffset * 1000;
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
    }
    case PLIST_ARRAY: {
        // Walked once: libplist finds an item by its index by walking from the first one.
        QVariantList list;
        list.reserve(static_cast<qsizetype>(plist_array_get_size(node)));
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item)
                break;
            list.append(toVariant(item));
        }
        std::free(iter);
        return QVariant(list);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, nullptr, &value);
            if (!value)
                break;
            // The keys were checked before: none holds a NUL the getter would abort on.
            char* key = nullptr;
            plist_get_key_val(plist_dict_item_get_key(value), &key);
            map.insert(QString::fromUtf8(key), toVariant(value));
            std::free(key);
        }
        std::free(iter);
        return QVariant(map);
    }
    default:
        return QVariant();
    }
}

} // namespace

QVariant PlistCodec::fromData(const QByteArray& data)
{
    if (data.isEmpty())
        return QVariant();
    if (!data.startsWith("bplist00"))
        return PlistXml::read(data);
    // Checked before libplist follows a single reference: it recurses into every one afresh.
    if (!BinaryPlistCheck::isReadable(data, PlistXml::kMaxDepth))
        return QVariant();
    plist_t root = nullptr;
    plist_from_bin(data.constData(), static_cast<uint32_t>(data.size()), &root);
    PlistPtr guard(root);
    return root ? toVariant(root) : QVariant();
}

QByteArray PlistCodec::toXml(const QVariant& value)
{
    return PlistXml::write(value);
}

QVariant PlistCodec::fromFile(const QString& path)
{
    const std::optional<QByteArray> bytes = BoundedFile::read(path, kMaxFileBytes);
    return bytes ? fromData(*bytes) : QVariant();
}

QVariantMap PlistCodec::dictionaryFromFile(const QString& path, bool* ok)
{
    const QVariant value = fromFile(path);
    const bool isDictionary = value.typeId() == QMetaType::QVariantMap;
    if (ok)
        *ok = isDictionary;
    return isDictionary ? value.toMap() : QVariantMap();
}
