#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Watches whether the network can reach one host and by which kind of link. The system's
// network information backend answers when the machine has one; without it any interface
// that is up, other than loopback, counts as Wi-Fi.
class Reachability : public QObject
{
    Q_OBJECT
public:
    enum NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };
    using StatusSource = std::function<NetworkStatus()>;

    explicit Reachability(const QString& hostName, QObject* parent = nullptr);
    static Reachability* reachabilityWithHostName(const QString& hostName, QObject* parent = nullptr);

    QString hostName() const { return m_hostName; }
    // The first report comes from the event loop, never before this returns.
    bool startNotifier();
    void stopNotifier();
    bool isNotifying() const { return m_notifying; }
    NetworkStatus currentReachabilityStatus() const;

    // Reads the status again and reports it when it changed.
    void refresh();

    // Tests decide what the network looks like; an empty source restores the machine's.
    static void setStatusSourceForTesting(StatusSource source);

signals:
    void reachabilityChanged(Reachability* reachability);

private:
    static NetworkStatus systemStatus();
    static StatusSource& statusSource();

    QString m_hostName;
    bool m_notifying = false;
    bool m_reported = false;
    NetworkStatus m_lastStatus = NotReachable;
    // Without a backend nothing announces changes, so the interfaces are looked at now and then.
    QTimer m_poll;
};
