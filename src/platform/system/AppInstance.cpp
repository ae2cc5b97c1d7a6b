#include "platform/system/AppInstance.h"

#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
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

QString dataFolder()
{
    const QString folder = AppPaths::privatePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? folder : canonical;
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
    const QByteArray folder = dataFolder().toUtf8();
    return QStringLiteral("movanta-")
        + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Md5).toHex().left(16));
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
    probe.connectToServer(serverName());
    return probe.waitForConnected(timeoutMs);
}

AppInstance::Forwarding AppInstance::forwardToRunningInstance(
    const QVariantMap& message, int connectTimeoutMs, int answerWaitMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(connectTimeoutMs))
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
        m_errorString = QString::fromLocal8Bit(std::strerror(errno));
        return Lock::Failed;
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

AppInstance::Listening AppInstance::becomeTheApp(int lockWaitMs)
{
    if (m_server.isListening())
        return Listening::Listening;
    if (m_lockDescriptor < 0) {
        const QDeadlineTimer deadline(lockWaitMs);
        for (;;) {
            const Lock lock = tryLock();
            if (lock == Lock::Taken)
                break;
            if (lock == Lock::Failed)
                return Listening::NoLock;
            // Held: by an app that runs (it answers), or one that is quitting and lets go soon.
            if (someoneListens(kListenerProbeMs) || deadline.hasExpired())
                return Listening::AnotherRuns;
            QThread::msleep(kLockPollMs);
        }
    }
    // Only the lock's holder gets here: a file of this name is one an ended app left.
    const QString name = serverName();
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
