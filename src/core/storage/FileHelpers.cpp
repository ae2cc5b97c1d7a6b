#include "core/storage/FileHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

std::function<void(const QString&)>& beforeReplaceHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

} // namespace

bool FileHelpers::isDirectoryAtPath(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool FileHelpers::isFileAtPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    if (beforeReplaceHook())
        beforeReplaceHook()(path);
    return file.commit();
}

void FileHelpers::setBeforeReplaceHookForTesting(std::function<void(const QString& path)> hook)
{
    beforeReplaceHook() = std::move(hook);
}
