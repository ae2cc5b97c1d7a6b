#pragma once

#include "core/model/MVTModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// The airports of a city for the airport forms and the city-airport picker, from the
// chauffeur service. A successful reply is kept in the temporary cache, so a city's airports
// are asked for once; a cached one answers before loading returns. Answers under the owner's
// request code: 0, 1 (refused, the server's text in message()) or -1 (no reply).
class CityAirport : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CityAirport(QObject* parent = nullptr);

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    // Id, name, id, name, ... as texts; only appended to.
    QStringList dataArray() const { return m_dataArray; }
    QString failureText() const;

    // The service type ("6" pick-up, "7" drop-off) and the city.
    void loading(const QString& typeId, const QString& cityId);
    // The cached reply text of the request, or nothing (none cached, or not a text).
    static QString checkCache(const QString& urlString, const QString& param);
    static void cacheRequest(const HttpRequest& request, const QString& response);

    void response(int code) override;
    // One reply read; the result it answers, 0 or 1.
    int parseReply(const QByteArray& body) override;
    void parseResponse(const QString& text);
    void parseFromArray(const QVariant& airports);

protected:
    void keepReply(HttpRequest* request, int result) override;

private:
    bool m_success = false;
    QString m_message;
    QStringList m_dataArray;
};
