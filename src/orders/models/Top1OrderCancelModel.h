#pragma once

#include "core/model/MVTModel.h"

#include <QString>
#include <QVariant>

// Asks the orders service to cancel one domestic order (of any company) for the reason the
// user chose. Its server's answers come under request codes of its own: 1 cancelled, 2
// refused; a failed transfer under the owner's code, and so does a reply that is not the
// service's words, since the order may have been cancelled all the same (isOutcomeUnknown).
class Top1OrderCancelModel : public MVTModel
{
    Q_OBJECT
public:
    static constexpr int kCancelledCode = 1;
    static constexpr int kRefusedCode = 2;

    Q_INVOKABLE explicit Top1OrderCancelModel(QObject* parent = nullptr);

    // The telephone is the one the order was opened under, empty when none is known.
    void loading(const QString& sn, const QString& imei, const QString& reason, const QString& mobile);

    bool success() const { return m_success; }
    // The server's text after a refusal.
    QString message() const { return m_message; }
    QVariant data() const { return m_data; }

    int parseReply(const QByteArray& body) override;

protected:
    void answer(int result) override;

private:
    bool m_success = false;
    QString m_message;
    QVariant m_data;
};
