#include "core/storage/FileHelpers.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/BoundedFile.h"

#include <QDir>
#include <QFileInfo>

bool FileHelpers::isDirectoryAtPath(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool FileHelpers::isFileAtPath(const QString& path)
{
    // The path itself: a link that leads nowhere, a pipe or a device is something in a file's
    // place, for its reader to find damaged, not a place free for a new file.
    return BoundedFile::kindAt(path) != BoundedFile::Kind::Missing && !isDirectoryAtPath(path);
}

bool FileHelpers::clearDirectoryAtPath(const QString& path)
{
    if (!isDirectoryAtPath(path))
        return false;
    const QFileInfoList items
        = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items) {
        // A link is removed itself; following it would empty a folder outside this one.
        const bool removed = item.isDir() && !item.isSymLink() ? QDir(item.absoluteFilePath()).removeRecursively()
                                                               : QFile::remove(item.absoluteFilePath());
        if (!removed)
            return false;
    }
    return true;
}

bool FileHelpers::writeAtomically(const QString& path, const QByteArray& data)
{
    return AtomicFile::write(path, data);
}

void FileHelpers::setBeforeReplaceHookForTesting(std::function<void(const QString& path)> hook)
{
    AtomicFile::setBeforeReplaceHookForTesting(std::move(hook));
}
