#pragma once

#include <QByteArray>
#include <QList>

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
    // Lists nested this many deep, each holding the next, the last one empty.
    static QByteArray chain(int lists);
    // Lists each holding the next twice, this many of them, above one text: a file of a few
    // hundred bytes that expands to 2^times values.
    static QByteArray doubling(int times);
};
