#pragma once

#include "core/model/MVTModel.h"

#include <QString>
#include <QVariantMap>

// Whether a telephone belongs to an overseas order, asked of the overseas web service over
// https. Nothing opens it; it stays an available client.
class VerificationModel : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit VerificationModel(QObject* parent = nullptr);

    void loading(const QString& referenceNo, const QString& phone);

    bool success() const { return m_success; }
    // The server's text after a refusal.
    QString message() const { return m_message; }
    QVariantMap data() const { return m_data; }
    // The site the order was booked on.
    QString site() const { return m_site; }

    int parseReply(const QByteArray& body) override;

private:
    bool m_success = false;
    QString m_message;
    QVariantMap m_data;
    QString m_site;
};
