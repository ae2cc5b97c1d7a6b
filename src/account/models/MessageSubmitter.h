#pragma once

#include "core/model/MVTModel.h"

#include <QString>
#include <QVariantMap>

#include <functional>

// Checks and sends one piece of feedback. The current app types ("301" to "304") send it
// inside a statistics message to the feedback host, older types post a form to the interface
// service; both over TLS only, as it carries the user's telephone and e-mail. Answers 0 when
// the service took it, -1 otherwise; nothing at all when the fields were refused.
class MessageSubmitter : public MVTModel
{
    Q_OBJECT
public:
    // Shows why the fields were refused; the model itself shows nothing.
    using ReasonPresenter = std::function<void(const QString&)>;

    Q_INVOKABLE explicit MessageSubmitter(QObject* parent = nullptr);

    QString content() const { return m_content; }
    void setContent(const QString& content) { m_content = content; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& phone) { m_phone = phone; }
    QString email() const { return m_email; }
    void setEmail(const QString& email) { m_email = email; }
    bool success() const { return m_success; }
    QString respondMsg() const { return m_respondMsg; }
    void setReasonPresenter(ReasonPresenter presenter) { m_reasonPresenter = std::move(presenter); }

    // The refusal's text, or null when the fields may be sent.
    QString refusal() const;
    bool validate();
    void submit();

    QVariantMap obtainNewSubmitParams() const;
    static QVariantMap dateDic();
    QVariantMap obtainSubmitParams() const;

    int parseReply(const QByteArray& body) override;

private:
    QVariantMap statisticsMessage() const;

    QString m_content;
    QString m_phone;
    QString m_email;
    bool m_success = false;
    QString m_respondMsg;
    ReasonPresenter m_reasonPresenter;
};
