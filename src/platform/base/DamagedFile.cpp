#include "platform/base/DamagedFile.h"

#include "platform/base/BoundedFile.h"

#include <QDir>
#include <QFile>

QString DamagedFile::asidePath(const QString& path)
{
    return path + QStringLiteral(".corrupt");
}

bool DamagedFile::setAside(const QString& path)
{
    const QString corrupt = asidePath(path);
    if (BoundedFile::kindAt(corrupt) == BoundedFile::Kind::Folder)
        QDir(corrupt).removeRecursively();
    else
        QFile::remove(corrupt);
    return QDir().rename(path, corrupt);
}
