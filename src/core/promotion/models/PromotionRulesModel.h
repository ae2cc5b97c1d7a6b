#pragma once

#include "core/model/MVTModel.h"
#include "platform/net/HttpRequest.h"

#include <QPointer>
#include <QString>

// The rules of one activity. It sends its request itself, outside the model queue and with
// the client's default time-out, and answers 0 with the rules, 1 for a refusal or a reply it
// cannot read, -1 when no reply came. The service sends raw line breaks inside the texts;
// they come back as line feeds.
class PromotionRulesModel : public MVTModel
{
    Q_OBJECT
public:
    explicit PromotionRulesModel(QObject* parent = nullptr);
    ~PromotionRulesModel() override;

    // A running request is cancelled first and answers nothing more.
    void loadRules(unsigned identifier);
    HttpRequest* request() const { return m_request; }

    bool success() const { return m_success; }
    QString rules() const { return m_rules; }
    QString title() const { return m_title; }

    void requestFinished(HttpRequest* request) override;
    void requestFailed(HttpRequest* request) override;
    void cancel() override;

    // The reply read into the rules; the result it answers.
    int parseReply(const QByteArray& body);

private:
    void dropRequest();

    QPointer<HttpRequest> m_request;
    bool m_success = false;
    QString m_rules;
    QString m_title;
};
