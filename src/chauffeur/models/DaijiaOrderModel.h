#pragma once

#include "core/model/MVTModel.h"

#include <QString>

class ReplyEnvelope;

// The chauffeur order models' answers: 0 accepted, 1 refused (the server's text in
// message()), -1 no reply (failureText()), always under the model's own request code.
class DaijiaOrderModel : public MVTModel
{
    Q_OBJECT
public:
    bool success() const { return m_success; }
    QString message() const { return m_message; }
    QString failureText() const;

    void response(int code) override;

protected:
    DaijiaOrderModel(int requestCode, QObject* parent);

    // Reads "success"; a refusal keeps the server's text, a body that is no reply leaves the
    // message as it was.
    bool accept(const ReplyEnvelope& reply);
    // A reply that said yes but cannot be used.
    void refuse(const QString& message);

private:
    int m_ownRequestCode;
    bool m_success = false;
    QString m_message;
};
