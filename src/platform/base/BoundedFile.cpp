/*
 * Reads a whole file within a size limit, checking its type twice. A path is first classified
 * without following links, then opened as a descriptor whose own type is checked before any byte
 * is read; compiled-in resources go straight to the bounded read. A missing file yields nothing
 * without a word, while a wrong type or excess size also logs a warning.
 */
#include "platform/base/BoundedFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool isResource(const QString& path)
{
    return path.startsWith(QLatin1Char(':'));
}

void warnDamaged(const QString& path)
{
    qWarning("movanta: %s is not a regular file: read as damaged", qPrintable(path));
}

std::optional<QByteArray> readOpened(QFile& file, const QString& path, qint64 maxBytes)
{
    const qint64 size = file.size();
    if (size > maxBytes) {
        qWarning("movanta: %s holds %lld bytes, more than the %lld it may: read as damaged", qPrintable(path),
            static_cast<long long>(size), static_cast<long long>(maxBytes));
        return std::nullopt;
    }
    // Exactly the size it told: Qt makes room for as much as is asked. A byte beyond tells a
    // file that grew meanwhile.
    QByteArray bytes = file.read(size);
    // For a size of 100 this asks for a 101st byte; getting one means the bytes above are not the
    // whole file.
    if (!file.read(1).isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> BoundedFile::read(const QString& path, qint64 maxBytes)
{
    if (isResource(path)) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return std::nullopt;
        return readOpened(resource, path, maxBytes);
    }
    const Kind kind = kindAt(path);
    if (kind == Kind::Missing)
        return std::nullopt;
    if (kind != Kind::Regular) {
        warnDamaged(path);
        return std::nullopt;
    }
    // Decided again on what was opened: without a link, and without waiting for a writer should a
    // pipe have taken the file's place since.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        warnDamaged(path);
        return std::nullopt;
    }
    struct stat info {
    };
    // With O_NONBLOCK a pipe opens for reading at once, so a successful open proves nothing about
    // the type.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        warnDamaged(path);
        return std::nullopt;
    }
    QFile file;
    // Once this succeeds the QFile closes the descriptor; a failed open leaves that to this
    // function.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return readOpened(file, path, maxBytes);
}

BoundedFile::Kind BoundedFile::kindAt(const QString& path)
{
    if (path.isEmpty())
        return Kind::Missing;
    if (isResource(path)) {
        const QFileInfo resource(path);
        return resource.isFile() ? Kind::Regular : resource.isDir() ? Kind::Folder : Kind::Missing;
    }
    struct stat info {
    };
    // Only these two errors mean nothing is there; a folder that may not be searched gives Other,
    // so read reports damage, not absence.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}
