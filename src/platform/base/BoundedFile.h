#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one way the app reads back whole a file it keeps. The file's size is its own word, and a
// damaged disk or another program can make it anything (a sparse gigabyte costs the disk
// nothing), so each reader names the most its writer ever writes and larger counts as damaged,
// decided from the size before a byte is read.
class BoundedFile
{
public:
    // The file's bytes; none when it cannot be opened or holds more than maxBytes, also when it
    // grew past them while being read.
    static std::optional<QByteArray> read(const QString& path, qint64 maxBytes);
};
