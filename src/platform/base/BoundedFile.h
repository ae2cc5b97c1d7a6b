#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one way the app reads back whole a file it keeps. The file's size is its own word, and a
// damaged disk or another program can make it anything (a sparse gigabyte costs the disk
// nothing), so each reader names the most its writer ever writes and larger counts as damaged,
// decided from the size before a byte is read. Only a regular file is ever read: a pipe in its
// place would hold the start until some writer came, a device never ends, and a link leads
// outside the app's folders, so each of them, and a folder, is a damaged file too.
class BoundedFile
{
public:
    // What lies at a path, the path itself: a link is never followed.
    enum class Kind { Missing, Regular, Folder, Other };

    // The file's bytes; none when it is missing, no regular file, cannot be opened or holds more
    // than maxBytes, also when it grew past them while being read. Never waits: what was opened
    // is checked again, as something else may have taken the path's place meanwhile.
    static std::optional<QByteArray> read(const QString& path, qint64 maxBytes);

    // A resource path (":/...") is one of the app's own files, read as QFile reads it.
    static Kind kindAt(const QString& path);
};
