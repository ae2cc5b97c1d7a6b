#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Binary plists made byte by byte, as a damaged disk or another program could leave them:
// nested and shared in ways no plain writer produces.
class BinaryPlistFiles
{
public:
    // A file of these objects (each its marker and content), the first one on top, its offsets
    // and references four bytes wide.
    static QByteArray file(const QList<QByteArray>& objects);
    // A list object holding these references.
    static QByteArray array(const QList<int>& references);
    // A dictionary object of one key and its value, by their references.
    static QByteArray entry(int key, int value);
    // Lists nested this many deep, each holding the next, the last one empty.
    static QByteArray chain(int lists);
    // Lists each holding the next twice, this many of them, above one text: a file of a few
    // hundred bytes that expands to 2^times values.
    static QByteArray doubling(int times);

    // Files as large as wanted that cost the disk nothing: the objects at the start, their
    // offsets and the trailer at the end of a file of size bytes, a hole between.
    static bool writeSparse(const QString& path, const QList<QByteArray>& objects, qint64 size);
    // A file of size bytes whose trailer claims an object for every byte its offset table (right
    // after the header, all zeros) could hold: no writer's, it holds no object at all.
    static QByteArray claimingEveryByte(qint64 size);
    // The same file with a hole in place of the zeros.
    static bool writeClaimingEveryByte(const QString& path, qint64 size);
};
