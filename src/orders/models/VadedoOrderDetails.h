#pragma once

#include "core/model/MVTModel.h"

#include <QString>
#include <QVariantMap>

// The details of one domestic order, fetched by its number from the orders service. Every
// answer carries request code 2, whatever the owner set.
class VadedoOrderDetails : public MVTModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 2;

    Q_INVOKABLE explicit VadedoOrderDetails(QObject* parent = nullptr);

    // The text a failed transfer is answered with.
    static QString networkFailureText();

    void loading(const QString& sn);
    // The sign-in cookie, null when nobody is signed in.
    static QString loadCookie();

    bool success() const { return m_success; }
    // The server's text after a refusal.
    QString message() const { return m_message; }
    QVariantMap data() const { return m_data; }
    // The order's service type: 3 for a domestic self-drive order.
    int otpInt() const { return m_otpInt; }
    QString snStr() const { return m_snStr; }
    // The order's state as the server words it.
    QString stStr() const { return m_stStr; }
    // What to tell the user after an answer other than 0: the server's text, else the
    // network text (a failed transfer, or a refusal that came without words).
    QString failureText() const;

    void parseFromDictionary(const QVariant& data);

    // The reply read into the record; the result it answers (0, or 1 for a refusal).
    int parseReply(const QByteArray& body) override;
    void response(int code) override;

private:
    bool m_success = false;
    QString m_message;
    QVariantMap m_data;
    int m_otpInt = 0;
    QString m_snStr;
    QString m_stStr;
};
