#include "BinaryPlistFiles.h"

namespace
{
QByteArray bigEndian(quint64 value, int width)
{
    QByteArray bytes;
    for (int i = width - 1; i >= 0; --i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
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
    return file + QByteArray(6, '\0') + '\x04' + '\x04' + bigEndian(static_cast<quint64>(objects.size()), 8)
        + bigEndian(0, 8) + bigEndian(table, 8);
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

QByteArray BinaryPlistFiles::chain(int lists)
{
    QList<QByteArray> objects;
    for (int i = 0; i + 1 < lists; ++i)
        objects.append(array({i + 1}));
    objects.append(array({}));
    return file(objects);
}

QByteArray BinaryPlistFiles::doubling(int times)
{
    QList<QByteArray> objects;
    for (int i = 0; i < times; ++i)
        objects.append(array({i + 1, i + 1}));
    objects.append("Qa");
    return file(objects);
}
