#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// One running app per user: a later start hands its message (a URL opened into the app, a
// push payload) to the running one over a local socket and ends, as the phone brings the
// running app to the front instead of starting another.
class AppInstance : public QObject
{
    Q_OBJECT
public:
    static const char* const kURLKey; // "url"
    static const char* const kPushKey; // "push"
    // With a push: it arrives as one received while the app is in use (a notice first).
    static const char* const kActiveKey; // "active"

    explicit AppInstance(QObject* parent = nullptr);
    ~AppInstance() override;

    // Differs between users' homes, so separate homes run separate apps.
    static QString serverName();
    // True when a running app took the message; needs no event loop. The wait for a connection
    // is short (nobody may run); a running app that connected is waited for while it is busy.
    static bool forwardToRunningInstance(const QVariantMap& message, int connectTimeoutMs = 2000);

    // The message of one line as a later start sends it; nothing when it is no JSON object.
    static std::optional<QVariantMap> messageFromLine(const QByteArray& line);

    // Becomes the running app; false when another one answers already or the socket fails.
    bool listen();
    bool isListening() const { return m_server.isListening(); }

signals:
    void messageReceived(const QVariantMap& message);

private:
    void acceptConnections();

    QLocalServer m_server;
};
