/*
 * Reports the kind of network link and signals when it changes. Status comes from a test source if
 * one is set, else from Qt's network backend, else from the list of interfaces. Between
 * startNotifier and stopNotifier, backend signals or a poll timer lead to refresh, which compares
 * the status with the last one reported and emits only on a difference.
 */
#include "platform/system/Reachability.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace
{
constexpr int kPollMs = 10000;

bool backendLoaded()
{
    // Loading is tried once per process, but the instance is asked for on every call, as Qt
    // destroys it with the application.
    static const bool loaded = QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend();
    return loaded && QNetworkInformation::instance();
}

bool anyInterfaceUp()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        // Loopback is left out because it is up even on a machine with no network.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}
} // namespace

Reachability::Reachability(const QString& hostName, QObject* parent)
    : QObject(parent)
    , m_hostName(hostName)
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &Reachability::refresh);
}

Reachability* Reachability::reachabilityWithHostName(const QString& hostName, QObject* parent)
{
    return new Reachability(hostName, parent);
}

Reachability::StatusSource& Reachability::statusSource()
{
    static StatusSource source;
    return source;
}

void Reachability::setStatusSourceForTesting(StatusSource source)
{
    statusSource() = std::move(source);
}

Reachability::NetworkStatus Reachability::systemStatus()
{
    // Without a backend the medium is unknown, so an active interface counts as Wi-Fi.
    if (!backendLoaded())
        return anyInterfaceUp() ? ReachableViaWiFi : NotReachable;
    QNetworkInformation* information = QNetworkInformation::instance();
    const auto reachability = information->reachability();
    if (reachability == QNetworkInformation::Reachability::Disconnected
        || reachability == QNetworkInformation::Reachability::Local)
        return NotReachable;
    // Unknown is settled by the interfaces: with one running it goes on to the medium check, with
    // none it means not reachable.
    if (reachability == QNetworkInformation::Reachability::Unknown && !anyInterfaceUp())
        return NotReachable;
    // A wired desktop link serves the app as Wi-Fi does; only a mobile link is WWAN.
    return information->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? ReachableViaWWAN
                                                                                            : ReachableViaWiFi;
}

Reachability::NetworkStatus Reachability::currentReachabilityStatus() const
{
    return statusSource() ? statusSource()() : systemStatus();
}

bool Reachability::startNotifier()
{
    if (m_notifying)
        return true;
    m_notifying = true;
    // Forgets the last report, so each run signals its first status even if it equals that of the
    // run before.
    m_reported = false;
    if (backendLoaded()) {
        QNetworkInformation* information = QNetworkInformation::instance();
        connect(information, &QNetworkInformation::reachabilityChanged, this, &Reachability::refresh);
        connect(information, &QNetworkInformation::transportMediumChanged, this, &Reachability::refresh);
    } else {
        // Polling every 10 seconds is used only when no backend can announce changes.
        m_poll.start();
    }
    QTimer::singleShot(0, this, &Reachability::refresh);
    return true;
}

void Reachability::stopNotifier()
{
    m_notifying = false;
    m_poll.stop();
    // Drops both backend connections at once; the poll timer's connection from the constructor
    // stays for the next start.
    if (QNetworkInformation* information = QNetworkInformation::instance())
        disconnect(information, nullptr, this, nullptr);
}

void Reachability::refresh()
{
    // The zero timer queued by startNotifier can still fire after a stop.
    if (!m_notifying)
        return;
    const NetworkStatus status = currentReachabilityStatus();
    // One switch of network may raise both backend signals; the second finds the status unchanged
    // and ends here.
    if (m_reported && status == m_lastStatus)
        return;
    // Both fields are set before the signal, so a slot that restarts the notifier keeps its
    // cleared flag and gets a new first report.
    m_reported = true;
    m_lastStatus = status;
    emit reachabilityChanged(this);
}
