#include "platform/base/PlistCodec.h"

#include "platform/base/PlistXml.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <QtEndian>

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// The big-endian number of width bytes at at, when they lie before end.
std::optional<quint64> bplistNumber(const QByteArray& data, quint64 at, quint64 width, quint64 end)
{
    if (width == 0 || width > 8 || at > end || width > end - at)
        return std::nullopt;
    quint64 value = 0;
    for (quint64 i = 0; i < width; ++i)
        value = (value << 8) | static_cast<uchar>(data.at(static_cast<qsizetype>(at + i)));
    return value;
}

// An object's count (a marker's low nibble, or the integer object after it when that is 15)
// and where its content starts.
std::optional<std::pair<quint64, quint64>> bplistCount(const QByteArray& data, quint64 at, quint64 end)
{
    if (at >= end)
        return std::nullopt;
    const quint64 nibble = static_cast<uchar>(data.at(static_cast<qsizetype>(at))) & 0x0F;
    if (nibble != 0x0F)
        return std::make_pair(nibble, at + 1);
    const std::optional<quint64> lengthMarker = bplistNumber(data, at + 1, 1, end);
    if (!lengthMarker || (*lengthMarker & 0xF0) != 0x10)
        return std::nullopt;
    const quint64 width = quint64(1) << (*lengthMarker & 0x0F);
    const std::optional<quint64> count = bplistNumber(data, at + 2, width, end);
    if (!count)
        return std::nullopt;
    return std::make_pair(*count, at + 2 + width);
}

// Whether every dictionary key of a binary plist is one libplist can give, judged from the
// file's own bytes. Debian's libplist 2.2 keeps a UTF-16 key holding a NUL at its full length
// but copies it only up to the NUL: its key getter aborts on it and its writer reads past the
// copy. ASCII keys are cut at their NUL as they are read, so they are safe. Anything this
// cannot follow counts as unsafe: libplist would refuse such a file or it is no plain writer's.
bool bplistKeysAreSafe(const QByteArray& data)
{
    constexpr quint64 kTrailerSize = 32;
    const auto size = static_cast<quint64>(data.size());
    if (size < 8 + kTrailerSize)
        return true; // libplist refuses it
    const quint64 trailer = size - kTrailerSize;
    const auto offsetSize = static_cast<quint64>(static_cast<uchar>(data.at(static_cast<qsizetype>(trailer + 6))));
    const auto refSize = static_cast<quint64>(static_cast<uchar>(data.at(static_cast<qsizetype>(trailer + 7))));
    const quint64 objects = *bplistNumber(data, trailer + 8, 8, size);
    const quint64 table = *bplistNumber(data, trailer + 24, 8, size);
    if (offsetSize == 0 || offsetSize > 8 || refSize == 0 || refSize > 8 || table >= trailer
        || objects > (trailer - table) / offsetSize)
        return false;

    std::vector<quint64> offsets;
    offsets.reserve(static_cast<size_t>(objects));
    for (quint64 i = 0; i < objects; ++i)
        offsets.push_back(*bplistNumber(data, table + i * offsetSize, offsetSize, trailer));
    // Keys are looked at once each, however many dictionaries share them.
    std::vector<bool> keySeen(static_cast<size_t>(objects), false);
    auto keyIsSafe = [&](quint64 index) {
        const quint64 at = offsets[static_cast<size_t>(index)];
        if (keySeen[static_cast<size_t>(index)] || at >= table
            || (static_cast<uchar>(data.at(static_cast<qsizetype>(at))) >> 4) != 0x6)
            return true;
        keySeen[static_cast<size_t>(index)] = true;
        const auto count = bplistCount(data, at, table);
        if (!count || count->first > (table - count->second) / 2)
            return false;
        for (quint64 unit = 0; unit < count->first; ++unit) {
            if (*bplistNumber(data, count->second + 2 * unit, 2, table) == 0)
                return false;
        }
        return true;
    };

    // Each dictionary is looked at once, in the order of the file.
    std::vector<quint64> dictionaries = offsets;
    std::sort(dictionaries.begin(), dictionaries.end());
    const auto end = std::unique(dictionaries.begin(), dictionaries.end());
    // A plain writer's dictionaries do not overlap, so their entries fit in the file; more
    // than that is a file built to make this walk long.
    quint64 entriesLeft = size;
    for (auto it = dictionaries.begin(); it != end && *it < table; ++it) {
        if ((static_cast<uchar>(data.at(static_cast<qsizetype>(*it))) >> 4) != 0xD)
            continue;
        const auto count = bplistCount(data, *it, table);
        if (!count || count->first > entriesLeft || count->first > (table - count->second) / (2 * refSize))
            return false;
        entriesLeft -= count->first;
        for (quint64 entry = 0; entry < count->first; ++entry) {
            const quint64 key = *bplistNumber(data, count->second + entry * refSize, refSize, table);
            if (key >= objects || !keyIsSafe(key))
                return false;
        }
    }
    return true;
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
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i)
            list.append(toVariant(plist_array_get_item(node, i)));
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
    if (!bplistKeysAreSafe(data))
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

QVariantMap PlistCodec::dictionaryFromFile(const QString& path, bool* ok)
{
    QFile file(path);
    QVariant value;
    if (file.open(QIODevice::ReadOnly))
        value = fromData(file.readAll());
    const bool isDictionary = value.typeId() == QMetaType::QVariantMap;
    if (ok)
        *ok = isDictionary;
    return isDictionary ? value.toMap() : QVariantMap();
}
