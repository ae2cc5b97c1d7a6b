#pragma once

#include "core/model/MVTModel.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class ReplyEnvelope;

// Base of the account clients. Each answers under a request code of its own, whatever the
// owner set, and reads its reply through the envelope: "success" true answers 0, anything
// else (false, missing, null, not JSON) 1 with the reply's "text" as message, or the fallback.
class AccountModel : public MVTModel
{
    Q_OBJECT
public:
    // The request code every answer of this model carries.
    int fixedRequestCode() const { return m_fixedRequestCode; }
    bool success() const { return m_success; }
    // The server's text after a refusal; the envelope's fallback when it gave none.
    QString message() const { return m_message; }
    // The "code" member of the reply's "data" after an accepted reply (registration, resend
    // and forgotten password carry one; nothing here reads it).
    QString code() const { return m_code; }
    // The text a failed transfer is answered with.
    QString networkFailureText() const { return m_networkFailureText; }
    // What an answer other than 0 carries: the server's text after a refusal, the network
    // text after a failed transfer, and RequestAssist::insecureHostText() when nothing was sent
    // for want of TLS.
    QString failureText() const;
    // The failure text of the model an answer carries; nothing when it is no account model.
    static QString failureTextOf(const MVTModel* data);

    // The reply read into the model; answers 0 or 1.
    int parseReply(const QByteArray& body) override;
    void response(int code) override;

protected:
    AccountModel(int requestCode, const QString& networkFailureText, QObject* parent);

    // A GET of the account service's path: the common parameters, then the pairs in order,
    // each key and value percent-encoded in UTF-8 so that it reaches the service as typed.
    // With the record, the request carries the stored sign-in record as its "cookie" header.
    void sendAccount(const QString& path, const QList<QPair<QString, QString>>& pairs, bool withRecord = false);
    // The stored "log_cookie" the signed-in requests carry; null when none is stored.
    static QString loadCookie();
    // What an accepted reply carries beyond "success"; nothing by default.
    virtual void readAccepted(const ReplyEnvelope& reply);

private:
    int m_fixedRequestCode;
    QString m_networkFailureText;
    bool m_success = false;
    QString m_message;
    QString m_code;
};
