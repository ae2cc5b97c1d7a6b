#include "platform/base/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

QString ensured(QStandardPaths::StandardLocation location, const QString& sub)
{
    QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.movanta");
    const QString path = sub.isEmpty() ? base : base + QLatin1Char('/') + sub;
    AppPaths::makePrivateDirectory(path);
    return path;
}

} // namespace

bool AppPaths::makePrivateDirectory(const QString& path)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Asked for at every file the app reads or writes: a folder already there and private costs
    // one look, not a creation, a change of mode and another look.
    const QFileInfo existing(path);
    if (existing.isDir() && !existing.isSymLink() && existing.permission(ownerOnly)) {
        bool shared = false;
        for (const QFileDevice::Permission other : {QFileDevice::ReadGroup, QFileDevice::WriteGroup,
                 QFileDevice::ExeGroup, QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther})
            shared = shared || existing.permission(other);
        if (!shared)
            return true;
    }
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, ownerOnly);
    return QFileInfo(path).isDir();
}

QString AppPaths::documentsPath()
{
    return ensured(QStandardPaths::AppDataLocation, QStringLiteral("Documents"));
}

QString AppPaths::cachesPath()
{
    return ensured(QStandardPaths::CacheLocation, QString());
}

QString AppPaths::tmpPath()
{
    // Per user and per test home, so that emptying it at launch touches nothing else.
    return ensured(QStandardPaths::AppDataLocation, QStringLiteral("tmp"));
}

QString AppPaths::privatePath()
{
    return ensured(QStandardPaths::AppDataLocation, QStringLiteral("Private"));
}

QString AppPaths::documentsFile(const QString& name)
{
    return documentsPath() + QLatin1Char('/') + name;
}

QString AppPaths::resourcePath(const QString& name)
{
    return QStringLiteral(":/") + name;
}

bool AppPaths::resourceExists(const QString& name)
{
    return !name.isEmpty() && QFileInfo(resourcePath(name)).isFile();
}
