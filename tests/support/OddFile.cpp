/*
 * Makes one odd thing at a path through plain system calls and keeps nothing open afterwards.
 * make() picks the call by kind and reports whether it worked; sockets go through makeSocket().
 */
#include "OddFile.h"

#include <QFile>

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

bool makeSocket(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero, since a cut path would bind somewhere else.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The file bind() makes outlives the descriptor, so after the close a socket with no listener
    // remains.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

const char* OddFile::name(Kind kind)
{
    switch (kind) {
    case Kind::Pipe:
        return "pipe";
    case Kind::Folder:
        return "folder";
    case Kind::Socket:
        return "socket";
    case Kind::Link:
        return "link";
    case Kind::Empty:
        return "empty file";
    }
    return "";
}

bool OddFile::make(Kind kind, const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    switch (kind) {
    case Kind::Pipe:
        return ::mkfifo(encoded.constData(), 0600) == 0;
    case Kind::Folder:
        return ::mkdir(encoded.constData(), 0700) == 0;
    case Kind::Socket:
        return makeSocket(encoded);
    case Kind::Link:
        // The target is the path itself with ".nowhere" added, so the link dangles as long as
        // nothing is made under that name.
        return ::symlink(QFile::encodeName(path + QStringLiteral(".nowhere")).constData(), encoded.constData()) == 0;
    case Kind::Empty: {
        // O_EXCL makes this fail on anything already there, even a dangling link, rather than open
        // it.
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0 && ::close(fd) == 0;
    }
    }
    return false;
}
