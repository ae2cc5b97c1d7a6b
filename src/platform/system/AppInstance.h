#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// One running app per data folder: a later start hands its message (a URL opened into the app,
// a push payload) to the running one over a local socket and ends, as the phone brings the
// running app to the front instead of starting another. The running app holds a lock in the
// data folder for its whole life, so that no two apps ever work over the same files. The socket
// lies where only this user can make one, and a message goes only to a listener of this user.
class AppInstance : public QObject
{
    Q_OBJECT
public:
    static const char* const kURLKey; // "url"
    static const char* const kPushKey; // "push"
    // With a push: it arrives as one received while the app is in use (a notice first).
    static const char* const kActiveKey; // "active"

    // What became of a later start's message.
    enum class Forwarding {
        Taken,
        // No socket, nobody accepts on it, or only another user's listener: the start may become
        // the app.
        NobodyRuns,
        // A running app accepted the connection but gave no answer in time. The message waits in
        // its socket and is handled once when the app reads it.
        NoAnswer,
        // A running app read the message and would not take it.
        Refused,
        // A running app hung up without an answer and still listens.
        HungUp,
    };
    // What a start found when it came to be the running app.
    enum class Listening {
        Listening,
        // The lock is this app's, but its socket could not be made: URLs cannot reach it.
        WithoutSocket,
        // Another app holds the lock.
        AnotherRuns,
        // The lock could not be made or asked for (errorString() says why).
        NoLock,
    };

    explicit AppInstance(QObject* parent = nullptr);
    ~AppInstance() override;

    // The socket's full path: beside the lock in the data folder; where that path is too long for
    // a socket, in the user's runtime folder when that is this user's alone; else in a folder of
    // this user's in the temporary folder. Every start over the same files chooses the same, so
    // it meets the same app whatever its home.
    static QString serverName();
    static QString lockPath();
    // How long a later start waits for the running app's answer (the setting
    // "instance.answerSeconds").
    static int answerWaitMs();
    // Needs no event loop. The wait for a connection is short (nobody may run); a running app that
    // accepted is waited for while it is busy, up to answerWaitMs (-1: the setting).
    static Forwarding forwardToRunningInstance(
        const QVariantMap& message, int connectTimeoutMs = 2000, int answerWaitMs = -1);
    // Whether a listener of this user accepts a connection on the socket (a stopped app does: the
    // system does).
    static bool someoneListens(int timeoutMs);

    // The message of one line as a later start sends it; nothing when it is no JSON object.
    static std::optional<QVariantMap> messageFromLine(const QByteArray& line);

    // Becomes the running app: takes the lock, waiting up to lockWaitMs for an app that is quitting
    // to let it go, and only then replaces a socket file left by an app that ended. What lies at
    // the lock's path and is no regular file is set aside and the lock made anew.
    Listening becomeTheApp(int lockWaitMs = 5000);
    // The same, true only when it listens.
    bool listen() { return becomeTheApp() == Listening::Listening; }
    bool isListening() const { return m_server.isListening(); }
    QString errorString() const { return m_errorString; }

signals:
    void messageReceived(const QVariantMap& message);

private:
    enum class Lock { Taken, Held, NoFile, Failed };
    Lock tryLock();
    bool setAsideWhatIsNoFile();
    void acceptConnections();

    QLocalServer m_server;
    int m_lockDescriptor = -1;
    QString m_errorString;
};
