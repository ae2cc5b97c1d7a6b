/*
 * Builds binary property lists from hand-made object bytes, in memory or on disk. Callers make
 * objects with the array and dictionary helpers, whose references are positions in the list given
 * to file(). That method lays the objects after the 8-byte header, then the offset table, then the
 * 32-byte trailer. The two disk writers put the same ends around a gap.
 */
#include "BinaryPlistFiles.h"

#include <QFile>

namespace
{
// Most significant byte first: 258 at width 4 gives 00 00 01 02. Bytes above the width are dropped
// silently.
QByteArray bigEndian(quint64 value, int width)
{
    QByteArray bytes;
    for (int i = width - 1; i >= 0; --i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

QByteArray trailer(char offsetSize, char refSize, quint64 objects, quint64 table)
{
    // 6 + 1 + 1 + 3 * 8 = 32 bytes. The middle number is the top object's index, fixed at 0.
    return QByteArray(6, '\0') + offsetSize + refSize + bigEndian(objects, 8) + bigEndian(0, 8) + bigEndian(table, 8);
}

QByteArray claimingTrailer(qint64 size)
{
    // 40 is the header's 8 bytes plus the trailer's 32. With one-byte offsets, a size of 100
    // claims 60 objects.
    return trailer('\x01', '\x01', static_cast<quint64>(size - 40), 8);
}

// The header and objects at the start, the tail at the end of a file of size bytes: what lies
// between is a hole.
bool writeWithHole(const QString& path, const QByteArray& head, const QByteArray& tail, qint64 size)
{
    QFile file(path);
    // The size check keeps the tail from landing on the head; seeking past the end makes the hole.
    return size >= head.size() + tail.size() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(head) == head.size() && file.seek(size - tail.size()) && file.write(tail) == tail.size();
}
} // namespace

QByteArray BinaryPlistFiles::file(const QList<QByteArray>& objects)
{
    QByteArray file = "bplist00";
    QList<quint64> offsets;
    for (const QByteArray& object : objects) {
        offsets.append(static_cast<quint64>(file.size()));
        file += object;
    }
    const auto table = static_cast<quint64>(file.size());
    for (const quint64 offset : offsets)
        file += bigEndian(offset, 4);
    return file + trailer('\x04', '\x04', static_cast<quint64>(objects.size()), table);
}

QByteArray BinaryPlistFiles::array(const QList<int>& references)
{
    // The count as an integer object after the marker, so that any count fits.
    QByteArray array(1, static_cast<char>(0xAF));
    array += '\x12' + bigEndian(static_cast<quint64>(references.size()), 4);
    for (const int reference : references)
        array += bigEndian(static_cast<quint64>(reference), 4);
    return array;
}

QByteArray BinaryPlistFiles::entry(int key, int value)
{
    return '\xD1' + bigEndian(static_cast<quint64>(key), 4) + bigEndian(static_cast<quint64>(value), 4);
}

QByteArray BinaryPlistFiles::chain(int lists)
{
    QList<QByteArray> objects;
    // chain(3) gives lists holding [1], [2] and []; chain(0) still gives one empty list.
    for (int i = 0; i + 1 < lists; ++i)
        objects.append(array({i + 1}));
    objects.append(array({}));
    return file(objects);
}

QByteArray BinaryPlistFiles::doubling(int times)
{
    QList<QByteArray> objects;
    // For 3 times, lists 0, 1 and 2 point twice at 1, 2 and 3, and object 3 is the text: 8 values
    // when expanded.
    for (int i = 0; i < times; ++i)
        objects.append(array({i + 1, i + 1}));
    objects.append("Qa");
    return file(objects);
}

bool BinaryPlistFiles::writeSparse(const QString& path, const QList<QByteArray>& objects, qint64 size)
{
    const QByteArray whole = file(objects);
    const qsizetype table = whole.size() - 32 - 4 * objects.size();
    const QByteArray head = whole.left(table);
    // The objects keep their places, so their offsets stay true; only the table moves, and the
    // trailer must name its new position.
    const auto movedTable = static_cast<quint64>(size - 32 - 4 * objects.size());
    const QByteArray tail = whole.mid(table, 4 * objects.size())
        + trailer('\x04', '\x04', static_cast<quint64>(objects.size()), movedTable);
    return writeWithHole(path, head, tail, size);
}

QByteArray BinaryPlistFiles::claimingEveryByte(qint64 size)
{
    return "bplist00" + QByteArray(size - 40, '\0') + claimingTrailer(size);
}

bool BinaryPlistFiles::writeClaimingEveryByte(const QString& path, qint64 size)
{
    return writeWithHole(path, "bplist00", claimingTrailer(size), size);
}
