#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

// A listener of another user (uid and gid 65534) on local sockets, in a process of its own: it
// binds in a folder that user may write, listens, and its socket files are then moved to the
// places a test gives (a moved socket keeps listening, as that user's). It accepts every
// connection and never answers; whatever it is sent is kept for the test to read. Only root can
// start one.
class ForeignListener
{
public:
    static constexpr uid_t kUid = 65534;

    ForeignListener();
    ~ForeignListener();
    ForeignListener(const ForeignListener&) = delete;
    ForeignListener& operator=(const ForeignListener&) = delete;

    // Whether this process may start one (it runs as root).
    static bool available();
    // True once it listens at every place.
    bool listenAt(const QStringList& places);
    // Everything it was sent so far, on any connection.
    QByteArray received();

private:
    QTemporaryDir m_folder;
    pid_t m_child = -1;
    int m_reports = -1;
    QByteArray m_received;
};
