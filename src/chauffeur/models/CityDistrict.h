#pragma once

#include "core/model/MVTModel.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The districts of a city, from the chauffeur service (not cached). Answers under the owner's
// request code: 0, 1 (refused, the server's text in message()) or -1 (no reply).
class CityDistrict : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CityDistrict(QObject* parent = nullptr);

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    // Id, name, id, name, ... as the reply gives them; only appended to.
    QVariantList dataArray() const { return m_dataArray; }
    QString failureText() const;

    // The service type and the city.
    void loading(const QString& typeId, int cityId);

    void response(int code) override;
    // One reply read; the result it answers, 0 or 1.
    int parseReply(const QByteArray& body) override;
    // The districts of each initial, the initials in ascending order.
    void parseFromDic(const QVariant& groups);

private:
    bool m_success = false;
    QString m_message;
    QVariantList m_dataArray;
};
