#include "platform/system/AppInstance.h"

#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const AppInstance::kURLKey = "url";
const char* const AppInstance::kPushKey = "push";
const char* const AppInstance::kActiveKey = "active";

namespace
{
constexpr qint64 kMaxMessageBytes = 1 << 20;
const QByteArray kAck = "ok\n";
// A running app that accepted the connection is alive, only busy: it is waited for this long
// by default, since its answer is the only proof that it took the message.
constexpr int kDefaultAnswerWaitSeconds = 30;
constexpr int kListenerProbeMs = 500;
constexpr unsigned long kLockPollMs = 50;
// Qt 6.4 names a socket of at most this many bytes (the system's 108, less the two nulls of a
// name in the abstract namespace); longer, neither the app can listen nor a start connect.
constexpr qsizetype kMaxSocketPathBytes = 106;
// Things that are no regular file set aside in one start: each pass moves one, and what keeps
// coming back is no longer a stray leftover.
constexpr int kMaxSetAsideLocks = 8;

QString dataFolder()
{
    const QString folder = AppPaths::privatePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? folder : canonical;
}

bool fitsASocket(const QString& path)
{
    return QFile::encodeName(path).size() <= kMaxSocketPathBytes;
}

// A folder in which only this user can make or replace a file: a folder itself, not a link to
// one, of this user, closed to everyone else.
bool isOwnClosedFolder(const QString& folder)
{
    struct stat info = {};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

QString socketPathFor(const QString& dataFolder, const QString& runtimeFolder, const QString& tempFolder)
{
    const QString beside = dataFolder + QStringLiteral("/instance.socket");
    if (fitsASocket(beside) && isOwnClosedFolder(dataFolder))
        return beside;
    // Outside the data folder the name tells the data folders of one user apart.
    const QString name = QStringLiteral("movanta-")
        + QString::fromLatin1(QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Md5).toHex().left(16));
    const QString inRuntime = runtimeFolder + QLatin1Char('/') + name;
    if (fitsASocket(inRuntime) && isOwnClosedFolder(runtimeFolder))
        return inRuntime;
    return tempFolder + QStringLiteral("/movanta-%1/").arg(::geteuid()) + name;
}

// Connects to the app's socket and keeps the connection only when its listener runs as this
// user. The socket's folder is this user's, but whoever listens is asked anyway: the message
// may carry a payment's return, and another user's listener is nobody to this app.
bool connectToOwnListener(QLocalSocket& socket, int timeoutMs)
{
    socket.connectToServer(AppInstance::serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    struct ucred peer = {};
    socklen_t length = sizeof(peer);
    const int descriptor = int(socket.socketDescriptor());
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof(peer)
        && peer.uid == ::geteuid())
        return true;
    socket.abort();
    return false;
}
} // namespace

AppInstance::AppInstance(QObject* parent)
    : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &AppInstance::acceptConnections);
}

AppInstance::~AppInstance()
{
    // The socket file goes while the lock is still held, so that no starting app loses its own.
    m_server.close();
    if (m_lockDescriptor >= 0)
        ::close(m_lockDescriptor);
}

QString AppInstance::serverName()
{
    return socketPathFor(dataFolder(), qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}

QString AppInstance::lockPath()
{
    return dataFolder() + QStringLiteral("/instance.lock");
}

int AppInstance::answerWaitMs()
{
    const int seconds = AppConfig::intValue(QStringLiteral("instance.answerSeconds"), kDefaultAnswerWaitSeconds);
    return (seconds > 0 ? seconds : kDefaultAnswerWaitSeconds) * 1000;
}

bool AppInstance::someoneListens(int timeoutMs)
{
    QLocalSocket probe;
    return connectToOwnListener(probe, timeoutMs);
}

AppInstance::Forwarding AppInstance::forwardToRunningInstance(
    const QVariantMap& message, int connectTimeoutMs, int answerWaitMs)
{
    QLocalSocket socket;
    if (!connectToOwnListener(socket, connectTimeoutMs))
        return Forwarding::NobodyRuns;
    socket.write(QJsonDocument(QJsonObject::fromVariantMap(message)).toJson(QJsonDocument::Compact) + '\n');
    QDeadlineTimer deadline(answerWaitMs < 0 ? AppInstance::answerWaitMs() : answerWaitMs);
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            break;
    }
    QByteArray answer;
    while (!answer.contains('\n') && !deadline.hasExpired() && socket.state() == QLocalSocket::ConnectedState) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.readAll();
    }
    answer += socket.readAll();
    if (answer.contains('\n'))
        return answer.left(answer.indexOf('\n') + 1) == kAck ? Forwarding::Taken : Forwarding::Refused;
    if (socket.state() == QLocalSocket::ConnectedState)
        return Forwarding::NoAnswer;
    // An app that is quitting accepts and drops; one that still listens is alive and kept the
    // message or threw it away, and either way this start must not become a second app.
    return someoneListens(kListenerProbeMs) ? Forwarding::HungUp : Forwarding::NobodyRuns;
}

std::optional<QVariantMap> AppInstance::messageFromLine(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

AppInstance::Lock AppInstance::tryLock()
{
    const QByteArray path = QFile::encodeName(lockPath());
    // Not inherited by the programs the app starts, which would otherwise hold it after the app.
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0) {
        const int error = errno;
        // A link, a folder or a socket: no app can hold a lock through it.
        if (error == ELOOP || error == EISDIR || error == ENXIO)
            return Lock::NoFile;
        m_errorString = QString::fromLocal8Bit(std::strerror(error));
        return Lock::Failed;
    }
    struct stat info = {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A pipe or a device opens, but is no file an app keeps its lock in either.
        ::close(descriptor);
        return Lock::NoFile;
    }
    // The system lets go of it with the process, however the process ends.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_lockDescriptor = descriptor;
        return Lock::Taken;
    }
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK || error == EINTR)
        return Lock::Held;
    m_errorString = QString::fromLocal8Bit(std::strerror(error));
    return Lock::Failed;
}

bool AppInstance::setAsideWhatIsNoFile()
{
    const QString lock = lockPath();
    const QByteArray path = QFile::encodeName(lock);
    // Starts over the same folder look and move one at a time: one that comes second finds the
    // lock already made anew, a regular file that some app may hold, and leaves it in place.
    const int folder = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::flock(folder, LOCK_EX) != 0) {
        m_errorString = QString::fromLocal8Bit(std::strerror(errno));
        if (folder >= 0)
            ::close(folder);
        return false;
    }
    struct stat info = {};
    bool done = true;
    if (::lstat(path.constData(), &info) != 0) {
        done = errno == ENOENT;
        if (!done)
            m_errorString = QString::fromLocal8Bit(std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        // Named for this start, so that it never meets what another start set aside.
        const QString aside = lock
            + QStringLiteral(".aside-%1-%2")
                  .arg(QCoreApplication::applicationPid())
                  .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        done = ::rename(path.constData(), QFile::encodeName(aside).constData()) == 0;
        if (done) {
            qWarning("movanta: %s was no regular file; set aside as %s", qPrintable(lock), qPrintable(aside));
        } else {
            m_errorString = QStringLiteral("it is no regular file and cannot be set aside: ")
                + QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    ::close(folder);
    return done;
}

AppInstance::Listening AppInstance::becomeTheApp(int lockWaitMs)
{
    if (m_server.isListening())
        return Listening::Listening;
    if (m_lockDescriptor < 0) {
        const QDeadlineTimer deadline(lockWaitMs);
        for (int setAside = 0;;) {
            const Lock lock = tryLock();
            if (lock == Lock::Taken)
                break;
            if (lock == Lock::Failed)
                return Listening::NoLock;
            if (lock == Lock::NoFile) {
                if (++setAside > kMaxSetAsideLocks) {
                    m_errorString = QStringLiteral("it keeps being no regular file");
                    return Listening::NoLock;
                }
                if (!setAsideWhatIsNoFile())
                    return Listening::NoLock;
                continue;
            }
            // Held: by an app that runs (it answers), or one that is quitting and lets go soon.
            if (someoneListens(kListenerProbeMs) || deadline.hasExpired())
                return Listening::AnotherRuns;
            QThread::msleep(kLockPollMs);
        }
    }
    // Only the lock's holder gets here: a file of this name is one an ended app left.
    const QString name = serverName();
    // The last of the socket's places is made here; none is used unless it is this user's alone.
    const QString folder = QFileInfo(name).path();
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    if (!isOwnClosedFolder(folder)) {
        m_errorString = QStringLiteral("%1 is not a folder of this user's alone").arg(folder);
        return Listening::WithoutSocket;
    }
    QLocalServer::removeServer(name);
    if (m_server.listen(name))
        return Listening::Listening;
    m_errorString = m_server.errorString();
    return Listening::WithoutSocket;
}

void AppInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QLocalSocket> guard(socket);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, guard, buffer] {
            if (!guard)
                return;
            *buffer += guard->readAll();
            // Anyone on this account may connect; a message is one short line.
            if (buffer->size() > kMaxMessageBytes) {
                guard->abort();
                return;
            }
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            const std::optional<QVariantMap> message = messageFromLine(buffer->left(end));
            guard->write(message ? kAck : QByteArray("refused\n"));
            guard->flush();
            guard->disconnectFromServer();
            if (message)
                emit messageReceived(*message);
        });
    }
}
