#include "platform/net/IdleClosingAccessManager.h"

#include <QNetworkReply>

#include <memory>

IdleClosingAccessManager::IdleClosingAccessManager(QObject* parent)
    : QNetworkAccessManager(parent)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(kDefaultIdleMs);
    connect(&m_idle, &QTimer::timeout, this, &IdleClosingAccessManager::closeIdleConnections);
}

IdleClosingAccessManager::~IdleClosingAccessManager()
{
    // Qt's manager deletes the replies it still holds after this part of it is gone: they must
    // not report to it then.
    for (QNetworkReply* reply : findChildren<QNetworkReply*>())
        reply->disconnect(this);
}

bool IdleClosingAccessManager::closeIdleConnections()
{
    if (m_running > 0)
        return false;
    m_idle.stop();
    clearConnectionCache();
    return true;
}

QNetworkReply* IdleClosingAccessManager::createRequest(
    Operation operation, const QNetworkRequest& request, QIODevice* outgoingData)
{
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, request, outgoingData);
    ++m_running;
    m_idle.stop();
    // A reply deleted before it finished never says so: whichever comes first ends it, once.
    auto ended = std::make_shared<bool>(false);
    const auto end = [this, ended] {
        if (*ended)
            return;
        *ended = true;
        requestEnded();
    };
    connect(reply, &QNetworkReply::finished, this, end);
    connect(reply, &QObject::destroyed, this, end);
    return reply;
}

void IdleClosingAccessManager::requestEnded()
{
    if (--m_running == 0)
        m_idle.start();
}
