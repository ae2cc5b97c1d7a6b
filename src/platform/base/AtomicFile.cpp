#include "platform/base/AtomicFile.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace
{

std::function<void(const QString&)>& beforeReplaceHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

} // namespace

bool AtomicFile::write(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The write is buffered: a full disk only shows when it is flushed, and QSaveFile::commit
    // would still replace the old file with what little got written and answer true.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(data) != data.size()
        || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    if (beforeReplaceHook())
        beforeReplaceHook()(path);
    return file.commit();
}

int AtomicFile::removeStaleCopies(const QString& folder)
{
    // The name QSaveFile gives its copy: the file's own and the suffix its template fills in.
    static const QRegularExpression copyName(QStringLiteral("^.+\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (copyName.match(it.fileName()).hasMatch() && QFile::remove(path))
            ++removed;
    }
    return removed;
}

void AtomicFile::setBeforeReplaceHookForTesting(std::function<void(const QString& path)> hook)
{
    beforeReplaceHook() = std::move(hook);
}
