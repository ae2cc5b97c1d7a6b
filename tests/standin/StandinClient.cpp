/*
 * A request is sent and waited for on the spot, so a test can read its outcome as a plain value.
 * The path-taking calls prepend the current base address and getUrl takes the address as given;
 * they meet in send, which fills one Answer.
 */
#include "StandinClient.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkRequest>

QJsonObject StandinClient::Answer::json() const
{
    return QJsonDocument::fromJson(body).object();
}

StandinClient::Answer StandinClient::get(const QString& pathAndQuery)
{
    return send(m_baseUrl + pathAndQuery, nullptr);
}

StandinClient::Answer StandinClient::post(const QString& pathAndQuery, const QByteArray& formBody)
{
    return send(m_baseUrl + pathAndQuery, &formBody);
}

StandinClient::Answer StandinClient::getUrl(const QString& url)
{
    return send(url, nullptr);
}

StandinClient::Answer StandinClient::send(const QString& url, const QByteArray* formBody)
{
    QNetworkRequest request{QUrl(url)};
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = nullptr;
    // A null form body selects GET; a present but empty one is still posted.
    if (formBody) {
        request.setHeader(
            QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        reply = m_network.post(request, *formBody);
    } else {
        reply = m_network.get(request);
    }
    Answer answer;
    // After ten seconds without a finish only the error is set: status stays 0 and the body empty,
    // so success() is false.
    if (!TestSupport::waitUntil([reply] { return reply->isFinished(); }, 10000)) {
        answer.error = QNetworkReply::TimeoutError;
        reply->abort();
    } else {
        answer.error = reply->error();
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
    }
    answer.elapsedMs = clock.elapsed();
    // Qt leaves the reply to the caller to free, which happens on both paths once its data has
    // been copied out.
    reply->deleteLater();
    return answer;
}
