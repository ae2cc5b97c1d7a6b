#include "platform/base/DamagedFile.h"

#include "platform/base/BoundedFile.h"

#include <QDir>
#include <QFile>

#include <cstdio>

QString DamagedFile::asidePath(const QString& path)
{
    return path + QStringLiteral(".corrupt");
}

bool DamagedFile::setAside(const QString& path)
{
    const QString aside = asidePath(path);
    // A link set aside earlier goes itself: emptying what it leads to would reach outside.
    if (BoundedFile::kindAt(aside) == BoundedFile::Kind::Folder)
        QDir(aside).removeRecursively();
    else
        QFile::remove(aside);
    // The path itself, in one step: Qt's own rename would follow a link, and copy what it cannot
    // move, reading a pipe until some writer came.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
        return true;
    qWarning("movanta: %s is damaged and could not be set aside", qPrintable(path));
    return false;
}

bool DamagedFile::setAsideUnlessRegular(const QString& path)
{
    const BoundedFile::Kind kind = BoundedFile::kindAt(path);
    if (kind == BoundedFile::Kind::Missing || kind == BoundedFile::Kind::Regular)
        return true;
    qWarning("movanta: %s is not a regular file: set aside", qPrintable(path));
    return setAside(path);
}
