#pragma once

#include "core/model/MVTModel.h"

#include <QString>

// Reports the device, its connection and its place at every start: 0 when the reply
// says "success", -1 otherwise.
class MVTUsageModel : public MVTModel
{
    Q_OBJECT
public:
    // Request code -1 and no delegate.
    Q_INVOKABLE explicit MVTUsageModel(QObject* parent = nullptr);
    MVTUsageModel(int requestCode, MVTModelDelegate* delegate, QObject* parent = nullptr);

    void usaged();
    // The reply read into the model; the result it answers.
    int parseReply(const QByteArray& body) override;
    // The mobile carrier's name, "" without one.
    static QString obtainProvider();

    bool success() const { return m_success; }
    QString message() const { return m_message; }

private:
    bool m_success = false;
    QString m_message;
};
