#pragma once

#include <QNetworkAccessManager>
#include <QTimer>

// The process's network access manager. Qt keeps the connections it opened, with their TLS
// state, in a cache of its own, and over a long session that cache only grows; so once no
// request has run for a while the kept connections are closed, as a phone's network stack
// closes idle ones. The next request opens a new connection.
class IdleClosingAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    static constexpr int kDefaultIdleMs = 30000;

    explicit IdleClosingAccessManager(QObject* parent = nullptr);
    ~IdleClosingAccessManager() override;

    int requestsRunning() const { return m_running; }
    int idleInterval() const { return m_idle.interval(); }
    void setIdleInterval(int ms) { m_idle.setInterval(ms); }
    // Closes the kept connections, unless a request runs: false then, and nothing is closed.
    bool closeIdleConnections();

protected:
    QNetworkReply* createRequest(
        Operation operation, const QNetworkRequest& request, QIODevice* outgoingData = nullptr) override;

private:
    void requestEnded();

    int m_running = 0;
    QTimer m_idle;
};
