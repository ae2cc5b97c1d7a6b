#pragma once

#include <QString>

class MVTModel;

// What a request that did not succeed tells the user, decided here for every screen: a refusal
// in the service's words; a request the app would not send for want of TLS, which no retry can
// mend; or a failed transfer in the words of the model or screen that sent it.
class RequestFailure
{
public:
    enum class Kind { Refused, WithoutTls, Failed };

    // The service's words, or the fallback where it gave none a user can read.
    static RequestFailure refused(const QString& words);
    // The model's last request failed: the TLS text when it was never sent for want of TLS,
    // else the failure words as given (empty leaves them to the alert).
    static RequestFailure failed(const MVTModel* model, const QString& failureWords = QString());
    // By the answer's result: a refusal (MVTResult::Refused) with its words, else a failure.
    static RequestFailure of(
        const MVTModel* model, int resultCode, const QString& refusal, const QString& failureWords = QString());

    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }
    // Whether asking again can help: never for a request the app will not send.
    bool canRetry() const { return m_kind != Kind::WithoutTls; }

private:
    RequestFailure(Kind kind, const QString& text);

    Kind m_kind;
    QString m_text;
};
