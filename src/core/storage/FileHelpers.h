#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// File checks over path texts, and the one way our stores write a file.
class FileHelpers
{
public:
    // True when the path exists and is a directory (a link to one counts).
    static bool isDirectoryAtPath(const QString& path);
    // True when something other than a directory lies at the path: a regular file, or a link,
    // pipe or device in a file's place, which its reader finds damaged (BoundedFile).
    static bool isFileAtPath(const QString& path);
    // Removes every item directly inside the directory, each whole, in name order; false
    // when the path is no existing directory, or at the first item that cannot be removed
    // (the later ones stay). The directory itself stays.
    static bool clearDirectoryAtPath(const QString& path);

    // AtomicFile::write: the old file or the new one whole, readable by the user alone.
    static bool writeAtomically(const QString& path, const QByteArray& data);

    // Tests only: runs between writing the temporary file and replacing the old one.
    static void setBeforeReplaceHookForTesting(std::function<void(const QString& path)> hook);
};
