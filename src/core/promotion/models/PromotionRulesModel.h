#pragma once

#include "core/model/DirectRequestModel.h"

#include <QString>

// The rules of one activity. It sends its request itself, outside the model queue and with
// the client's default time-out, and answers 0 with the rules, 1 for a refusal or a reply it
// cannot read, -1 when no reply came. The service sends raw line breaks inside the texts;
// they come back as line feeds.
class PromotionRulesModel : public DirectRequestModel
{
    Q_OBJECT
public:
    explicit PromotionRulesModel(QObject* parent = nullptr);

    // A running request is cancelled first and answers nothing more.
    void loadRules(unsigned identifier);

    bool success() const { return m_success; }
    QString rules() const { return m_rules; }
    QString title() const { return m_title; }

    // No reply answers -1 with the model.
    void requestFailed(HttpRequest* request) override;

    // The reply read into the rules; the result it answers.
    int parseReply(const QByteArray& body) override;

private:
    bool m_success = false;
    QString m_rules;
    QString m_title;
};
