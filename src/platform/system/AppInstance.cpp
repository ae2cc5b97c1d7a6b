#include "platform/system/AppInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>

#include <memory>

const char* const AppInstance::kURLKey = "url";
const char* const AppInstance::kPushKey = "push";
const char* const AppInstance::kActiveKey = "active";

namespace
{
constexpr qint64 kMaxMessageBytes = 1 << 20;
const QByteArray kAck = "ok\n";
// A running app that accepted the connection is alive, only busy: it is waited for this long,
// since a start that gave up on it would be a second app over the same files and handle the
// message a second time once the first reads it.
constexpr int kAnswerWaitMs = 30000;
} // namespace

AppInstance::AppInstance(QObject* parent)
    : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &AppInstance::acceptConnections);
}

AppInstance::~AppInstance() = default;

QString AppInstance::serverName()
{
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("movanta-")
        + QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Md5).toHex().left(16));
}

bool AppInstance::forwardToRunningInstance(const QVariantMap& message, int connectTimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(QJsonDocument(QJsonObject::fromVariantMap(message)).toJson(QJsonDocument::Compact) + '\n');
    QDeadlineTimer deadline(kAnswerWaitMs);
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    QByteArray answer;
    while (!answer.contains('\n') && !deadline.hasExpired() && socket.waitForReadyRead(int(deadline.remainingTime())))
        answer += socket.readAll();
    return answer == kAck;
}

std::optional<QVariantMap> AppInstance::messageFromLine(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

bool AppInstance::listen()
{
    if (m_server.isListening())
        return true;
    const QString name = serverName();
    // Listening replaces a socket file of the same name, so ask first whether anyone answers.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500))
        return false;
    // A file left by an app that crashed answers nobody; take its place.
    QLocalServer::removeServer(name);
    return m_server.listen(name);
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
