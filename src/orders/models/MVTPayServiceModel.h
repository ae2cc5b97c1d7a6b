#pragma once

#include "core/model/MVTStringModel.h"

#include <QString>

class ReplyEnvelope;

// A request of the pay service, whose JSON replies are read as text: "success", and the
// refusal's "text", or "网络错误" after a failed transfer.
class MVTPayServiceModel : public MVTStringModel
{
    Q_OBJECT
public:
    explicit MVTPayServiceModel(QObject* parent = nullptr);

    bool success() const { return m_success; }
    // The reply was the service's word: a JSON object with its "success". An error page, cut
    // JSON or a failed transfer says nothing of what the service did.
    bool isAnswered() const { return m_answered; }
    QString text() const { return m_text; }

    void parse(const QString& text) final;

protected:
    // The rest of a reply that is a JSON object; "success" is read by then.
    virtual void readReply(const ReplyEnvelope& reply) = 0;
    void setText(const QString& text) { m_text = text; }

private:
    bool m_success = false;
    bool m_answered = false;
    QString m_text;
};
