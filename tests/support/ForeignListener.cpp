/*
 * Forks a child that becomes another user, binds local sockets and relays what arrives there
 * through a pipe. The parent prepares the addresses before the fork, waits for the child's ready
 * byte, then moves the socket files to their places. Only after that is the pipe made
 * non-blocking, for received() to drain. Once a child has started, listenAt() refuses a second
 * call; the destructor kills and reaps it.
 */
#include "ForeignListener.h"

#include <QFile>
#include <QList>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int kMaxPlaces = 4;
constexpr int kMaxConnections = 32;
constexpr int kReadyWaitMs = 10000;

// Runs in the forked child of a process with threads: system calls only, no allocation.
[[noreturn]] void serve(const std::array<sockaddr_un, kMaxPlaces>& addresses, int count, int reports, pid_t parent)
{
    // The user goes last: once root is given up, the groups could no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setgid(ForeignListener::kUid) != 0 || ::setuid(ForeignListener::kUid) != 0)
        ::_exit(2);
    // Changing its user cleared the signal on its parent's end; asked for again, then checked.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
        ::_exit(1);
    // Listeners take the first slots and connections follow: with 2 places, slots 0 and 1 accept
    // and those from 2 up are read.
    std::array<pollfd, kMaxPlaces + kMaxConnections> watched = {};
    for (int i = 0; i < count; ++i) {
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (listener < 0
            || ::bind(listener, reinterpret_cast<const sockaddr*>(&addresses[size_t(i)]), sizeof(sockaddr_un)) != 0
            || ::listen(listener, 16) != 0)
            ::_exit(3);
        watched[size_t(i)] = {listener, POLLIN, 0};
    }
    int open = count;
    if (::write(reports, "r", 1) != 1)
        ::_exit(4);
    char buffer[4096];
    for (;;) {
        if (::poll(watched.data(), nfds_t(open), -1) < 0 && errno != EINTR)
            ::_exit(5);
        // A connection accepted in this pass raises open, but its revents is still 0, so it waits
        // for the next poll.
        for (int i = 0; i < open; ++i) {
            pollfd& entry = watched[size_t(i)];
            if (entry.revents == 0)
                continue;
            if (i < count) {
                const int connection = ::accept(entry.fd, nullptr, nullptr);
                if (connection >= 0 && open < int(watched.size()))
                    watched[size_t(open++)] = {connection, POLLIN, 0};
                continue;
            }
            const ssize_t read = ::read(entry.fd, buffer, sizeof(buffer));
            if (read > 0 && ::write(reports, buffer, size_t(read)) != read)
                ::_exit(6);
            if (read <= 0)
                entry.events = 0; // Held open, never answered.
        }
    }
}
} // namespace

ForeignListener::ForeignListener() = default;

ForeignListener::~ForeignListener()
{
    // The test for a positive id matters: kill() with -1 would signal every process it may reach.
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    if (m_reports >= 0)
        ::close(m_reports);
}

bool ForeignListener::available()
{
    return ::geteuid() == 0;
}

bool ForeignListener::listenAt(const QStringList& places)
{
    if (!available() || !m_folder.isValid() || m_child > 0 || places.isEmpty() || places.size() > kMaxPlaces)
        return false;
    // The temporary folder belongs to root until now, and the child could not create its sockets
    // there.
    if (::chown(QFile::encodeName(m_folder.path()).constData(), kUid, kUid) != 0)
        return false;
    std::array<sockaddr_un, kMaxPlaces> addresses = {};
    QList<QByteArray> bound;
    for (int i = 0; i < places.size(); ++i) {
        bound.append(QFile::encodeName(m_folder.filePath(QStringLiteral("s%1").arg(i))));
        addresses[size_t(i)].sun_family = AF_UNIX;
        // Equal length is refused too, which leaves room for the closing zero already in the
        // cleared array.
        if (size_t(bound.last().size()) >= sizeof(addresses[size_t(i)].sun_path))
            return false;
        std::memcpy(addresses[size_t(i)].sun_path, bound.last().constData(), size_t(bound.last().size()));
    }
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return false;
    // Taken before the fork, so the child can tell whether its parent died before the death signal
    // was set.
    const pid_t parent = ::getpid();
    m_child = ::fork();
    if (m_child == 0) {
        ::close(pipe[0]);
        serve(addresses, int(places.size()), pipe[1], parent);
    }
    ::close(pipe[1]);
    m_reports = pipe[0];
    if (m_child < 0)
        return false;
    // With the parent's write end closed, a child that exits early ends the pipe, and the read
    // returns 0 without waiting out the ten seconds.
    pollfd ready = {m_reports, POLLIN, 0};
    char mark = 0;
    if (::poll(&ready, 1, kReadyWaitMs) != 1 || ::read(m_reports, &mark, 1) != 1 || mark != 'r')
        return false;
    // A rename works only within one file system, so the places must share the temporary folder's;
    // a file already there is replaced.
    for (int i = 0; i < places.size(); ++i) {
        if (::rename(bound[i].constData(), QFile::encodeName(places[i]).constData()) != 0)
            return false;
    }
    return ::fcntl(m_reports, F_SETFL, O_NONBLOCK) == 0;
}

QByteArray ForeignListener::received()
{
    char buffer[4096];
    ssize_t read = 0;
    // Stops when the pipe is empty or ended. Earlier bytes stay in m_received, so each call
    // returns the whole text so far.
    while (m_reports >= 0 && (read = ::read(m_reports, buffer, sizeof(buffer))) > 0)
        m_received.append(buffer, read);
    return m_received;
}
