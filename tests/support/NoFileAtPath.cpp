/*
 * Puts folders, links, sockets, pipes and empty files at a path the caller names, and checks
 * afterwards what became of them. The links point into a temporary folder that the constructor
 * fills with one known file, so outsideKept() can tell whether anything was written through them.
 * Listening sockets stay open as long as the object lives, so it must outlast the test's use of
 * them.
 */
#include "NoFileAtPath.h"

#include <QDir>
#include <QFile>

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
const QByteArray kOutsideBytes = "kept";
const QString kInsideName = QStringLiteral("inside");
} // namespace

NoFileAtPath::NoFileAtPath()
{
    QFile file(m_outside.filePath("target.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write(kOutsideBytes);
}

NoFileAtPath::~NoFileAtPath()
{
    // Closed by hand, a listener leaves its file where it lies now.
    for (const int listener : m_listeners)
        ::close(listener);
}

const char* NoFileAtPath::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Folder:
        return "a folder";
    case Kind::Link:
        return "a link";
    case Kind::DanglingLink:
        return "a link to nothing";
    case Kind::Socket:
        return "a socket";
    case Kind::StaleSocket:
        return "a socket no one listens on";
    case Kind::Pipe:
        return "a pipe";
    case Kind::Empty:
        return "an empty file";
    }
    return "";
}

bool NoFileAtPath::make(Kind kind, const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    switch (kind) {
    case Kind::Folder:
        return QDir().mkpath(path + QLatin1Char('/') + kInsideName);
    case Kind::Link:
        return QFile::link(m_outside.filePath("target.txt"), path);
    case Kind::DanglingLink:
        return QFile::link(m_outside.filePath("none"), path);
    case Kind::Socket:
    case Kind::StaleSocket: {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // One byte is left for the closing zero: where sun_path holds 108 bytes, a path of 107
        // fits and one of 108 is refused.
        if (size_t(encoded.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0)
            return false;
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(listener);
            return false;
        }
        // Closing a bound socket does not remove its file, so the path stays and connections to it
        // are refused.
        if (kind == Kind::StaleSocket)
            return ::close(listener) == 0;
        // Kept before listen() is tried, so the destructor closes the descriptor even if that
        // fails.
        m_listeners.append(listener);
        return ::listen(listener, 1) == 0;
    }
    case Kind::Pipe:
        return ::mkfifo(encoded.constData(), 0600) == 0;
    case Kind::Empty: {
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0 && ::close(fd) == 0;
    }
    }
    return false;
}

bool NoFileAtPath::outsideKept() const
{
    QFile file(m_outside.filePath("target.txt"));
    // The count catches a write through the dangling link: it would create "none" beside
    // target.txt and make two entries. QDir::System lets sockets, pipes and broken links count
    // too.
    return file.open(QIODevice::ReadOnly) && file.readAll() == kOutsideBytes
        && QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size() == 1;
}

bool NoFileAtPath::folderKept(const QString& path)
{
    return QDir(path).exists(kInsideName);
}

void NoFileAtPath::remove(const QString& path)
{
    // Removing a link takes the link and leaves its target. It fails on a folder, which then goes
    // with its contents.
    if (!QFile::remove(path))
        QDir(path).removeRecursively();
}
