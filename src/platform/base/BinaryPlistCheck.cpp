#include "platform/base/BinaryPlistCheck.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{

constexpr quint64 kBplistHeaderSize = 8;
constexpr quint64 kBplistTrailerSize = 32;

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

} // namespace

bool BinaryPlistCheck::isReadable(const QByteArray& data, int maxDepth)
{
    const auto size = static_cast<quint64>(data.size());
    if (size < kBplistHeaderSize + kBplistTrailerSize)
        return true; // libplist refuses it
    // No store comes near; the measures kept per object count in 32 bits.
    if (size > std::numeric_limits<quint32>::max())
        return false;
    const quint64 trailer = size - kBplistTrailerSize;
    const auto offsetSize = static_cast<quint64>(static_cast<uchar>(data.at(static_cast<qsizetype>(trailer + 6))));
    const auto refSize = static_cast<quint64>(static_cast<uchar>(data.at(static_cast<qsizetype>(trailer + 7))));
    const quint64 objects = *bplistNumber(data, trailer + 8, 8, size);
    const quint64 top = *bplistNumber(data, trailer + 16, 8, size);
    const quint64 table = *bplistNumber(data, trailer + 24, 8, size);
    // Every object of a plain writer's file takes at least its marker byte between the header and
    // the offset table, and its offset a place in that table: a count beyond either is a file
    // built to have this check (and libplist) make room for objects it does not hold.
    if (offsetSize == 0 || offsetSize > 8 || refSize == 0 || refSize > 8 || table < kBplistHeaderSize
        || table >= trailer || objects > (trailer - table) / offsetSize || objects > table - kBplistHeaderSize
        || top >= objects || maxDepth < 0)
        return false;
    BinaryPlistCheck check(data, table, offsetSize, refSize, objects, static_cast<quint64>(maxDepth));
    return check.fits(top);
}

BinaryPlistCheck::BinaryPlistCheck(
    const QByteArray& data, quint64 table, quint64 offsetSize, quint64 refSize, quint64 objects, quint64 maxDepth)
    : m_data(data)
    , m_table(table)
    , m_offsetSize(offsetSize)
    , m_refSize(refSize)
    , m_maxDepth(maxDepth)
    , m_objects(objects)
    , m_maxValues(static_cast<quint64>(data.size()))
    , m_refsLeft(static_cast<quint64>(data.size()))
    , m_state(static_cast<size_t>(objects), State::Unseen)
    , m_measures(static_cast<size_t>(objects))
    , m_keySeen(static_cast<size_t>(objects), false)
{
}

// Read from the table when asked rather than copied out: the table already holds them.
quint64 BinaryPlistCheck::offset(quint64 index) const
{
    return *bplistNumber(m_data, m_table + index * m_offsetSize, m_offsetSize, m_table + m_objects * m_offsetSize);
}

// Follows every reference from the top object, each object measured once however many refer to
// it, without recursing: the check itself must not be what overflows.
bool BinaryPlistCheck::fits(quint64 top)
{
    if (!enter(top, 0))
        return false;
    while (!m_stack.empty()) {
        Frame& frame = m_stack.back();
        if (frame.next == frame.object.refs) {
            const Measure done = frame.sum;
            m_measures[static_cast<size_t>(frame.index)] = done;
            m_state[static_cast<size_t>(frame.index)] = State::Measured;
            m_stack.pop_back();
            if (!m_stack.empty() && !add(m_stack.back().sum, done))
                return false;
            continue;
        }
        const std::optional<quint64> child = reference(frame.object, frame.next++);
        if (!child || m_state[static_cast<size_t>(*child)] == State::Open)
            return false; // a reference back to a container that holds it expands without end
        const auto level = static_cast<quint64>(m_stack.size());
        if (m_state[static_cast<size_t>(*child)] == State::Measured) {
            const Measure& measured = m_measures[static_cast<size_t>(*child)];
            if (level + measured.height > m_maxDepth || !add(frame.sum, measured))
                return false;
            continue;
        }
        if (!enter(*child, level))
            return false;
    }
    return true;
}

bool BinaryPlistCheck::enter(quint64 index, quint64 level)
{
    if (level > m_maxDepth)
        return false;
    const std::optional<Object> object = describe(index);
    // A plain writer's containers do not overlap, so their references fit in the file; more
    // than that is a file built to make this walk long.
    if (!object || object->refs > m_refsLeft)
        return false;
    m_refsLeft -= object->refs;
    if (object->isDictionary) {
        for (quint64 key = 0; key < object->refs / 2; ++key) {
            const std::optional<quint64> keyIndex = reference(*object, key);
            if (!keyIndex || !keyIsSafe(*keyIndex))
                return false;
        }
    }
    const Measure own{1, static_cast<quint32>(object->bytes), 0};
    if (object->refs == 0) {
        m_measures[static_cast<size_t>(index)] = own;
        m_state[static_cast<size_t>(index)] = State::Measured;
        return m_stack.empty() ? own.bytes <= kMaxExpandedBytes : add(m_stack.back().sum, own);
    }
    m_state[static_cast<size_t>(index)] = State::Open;
    m_stack.push_back({index, *object, 0, own});
    return true;
}

bool BinaryPlistCheck::add(Measure& sum, const Measure& child) const
{
    // Summed wide: each part fits 32 bits, their sum need not until it is checked.
    const quint64 values = quint64(sum.values) + child.values;
    const quint64 bytes = quint64(sum.bytes) + child.bytes;
    if (values > m_maxValues || bytes > kMaxExpandedBytes)
        return false;
    sum.values = static_cast<quint32>(values);
    sum.bytes = static_cast<quint32>(bytes);
    sum.height = std::max(sum.height, child.height + 1);
    return true;
}

std::optional<quint64> BinaryPlistCheck::reference(const Object& object, quint64 which) const
{
    const std::optional<quint64> index = bplistNumber(m_data, object.refsAt + which * m_refSize, m_refSize, m_table);
    if (!index || *index >= m_objects)
        return std::nullopt;
    return index;
}

std::optional<BinaryPlistCheck::Object> BinaryPlistCheck::describe(quint64 index) const
{
    const quint64 at = offset(index);
    if (at >= m_table)
        return std::nullopt;
    const auto marker = static_cast<uchar>(m_data.at(static_cast<qsizetype>(at)));
    Object object;
    switch (marker >> 4) {
    case 0x1: // integer
    case 0x2: // real
        object.bytes = std::min(quint64(1) << (marker & 0x0F), m_table - at);
        return object;
    case 0x4: // data
    case 0x5: // ASCII text
    case 0x6: // UTF-16 text
    case 0x7: { // UTF-8 text
        const auto count = bplistCount(m_data, at, m_table);
        if (!count)
            return std::nullopt;
        const quint64 room = m_table - count->second;
        const quint64 unit = (marker >> 4) == 0x6 ? 2 : 1;
        object.bytes = count->first > room / unit ? room : count->first * unit;
        return object;
    }
    case 0xA: // array
    case 0xC: // set
    case 0xD: { // dictionary
        const auto count = bplistCount(m_data, at, m_table);
        object.isDictionary = (marker >> 4) == 0xD;
        const quint64 perEntry = object.isDictionary ? 2 * m_refSize : m_refSize;
        if (!count || count->first > (m_table - count->second) / perEntry)
            return std::nullopt;
        object.refsAt = count->second;
        object.refs = object.isDictionary ? 2 * count->first : count->first;
        return object;
    }
    default:
        return object;
    }
}

// Keys are looked at once each, however many dictionaries share them. ASCII keys are cut at their
// NUL as they are read, so only UTF-16 ones can hold one libplist's key getter aborts on.
bool BinaryPlistCheck::keyIsSafe(quint64 index)
{
    const quint64 at = offset(index);
    if (m_keySeen[static_cast<size_t>(index)] || at >= m_table
        || (static_cast<uchar>(m_data.at(static_cast<qsizetype>(at))) >> 4) != 0x6)
        return true;
    m_keySeen[static_cast<size_t>(index)] = true;
    const auto count = bplistCount(m_data, at, m_table);
    if (!count || count->first > (m_table - count->second) / 2)
        return false;
    for (quint64 unit = 0; unit < count->first; ++unit) {
        if (*bplistNumber(m_data, count->second + 2 * unit, 2, m_table) == 0)
            return false;
    }
    return true;
}
