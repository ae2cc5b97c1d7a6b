#include "platform/base/AtomicFile.h"

#include <QFile>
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

bool AtomicFile::write(const QString& path, const QByteArray& data)
{
    // QSaveFile writes through a link and replaces what it leads to, wherever that is. A link in
    // a kept file's place is none of ours: it goes itself, and the file takes its place.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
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

void AtomicFile::setBeforeReplaceHookForTesting(std::function<void(const QString& path)> hook)
{
    beforeReplaceHook() = std::move(hook);
}
