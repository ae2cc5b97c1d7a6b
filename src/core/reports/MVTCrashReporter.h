#pragma once

#include "core/model/MVTModel.h"

#include <QString>

// Uploads the crash log left by an earlier run: 0 when the server took it (the file is
// then deleted), 1 when it refused (the file stays for the next start), -1 when the
// transfer failed. With no log nothing is sent and nothing is answered.
class MVTCrashReporter : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MVTCrashReporter(QObject* parent = nullptr);

    // Takes the log from the crash logger and uploads it.
    void intelligence();
    void load() override;
    // The reply read into the model (a confirmed upload clears the log); the result it answers.
    int parseReply(const QByteArray& body) override;

    QString log() const { return m_log; }
    void setLog(const QString& log) { m_log = log; }
    bool success() const { return m_success; }
    QString message() const { return m_message; }

private:
    QString m_log;
    bool m_success = false;
    QString m_message;
};
