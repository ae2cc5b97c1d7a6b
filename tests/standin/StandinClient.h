#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

// Sends one request to the stand-in and waits for the whole answer, the way the app's
// clients would see it.
class StandinClient
{
public:
    struct Answer {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
        QByteArray body;
        qint64 elapsedMs = 0;

        QJsonObject json() const;
        bool success() const { return json().value(QStringLiteral("success")).toBool(); }
    };

    explicit StandinClient(const QString& baseUrl)
        : m_baseUrl(baseUrl)
    {
    }

    // Another server from now on, with the cookies so far (a cookie goes by host, not by port).
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }

    Answer get(const QString& pathAndQuery);
    Answer post(const QString& pathAndQuery, const QByteArray& formBody);
    // A full address, for links the stand-in hands out itself.
    Answer getUrl(const QString& url);

private:
    Answer send(const QString& url, const QByteArray* formBody);

    QString m_baseUrl;
    QNetworkAccessManager m_network;
};
