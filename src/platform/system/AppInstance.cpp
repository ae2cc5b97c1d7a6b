#include "platform/system/AppInstance.h"

#include <QCryptographicHash>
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

bool AppInstance::forwardToRunningInstance(const QVariantMap& message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(QJsonDocument(QJsonObject::fromVariantMap(message)).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer == kAck;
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
            const QJsonDocument document = QJsonDocument::fromJson(buffer->left(end));
            guard->write(document.isObject() ? kAck : QByteArray("refused\n"));
            guard->flush();
            guard->disconnectFromServer();
            if (document.isObject())
                emit messageReceived(document.object().toVariantMap());
        });
    }
}
