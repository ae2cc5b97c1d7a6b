#pragma once

#include "core/model/MVTModel.h"

// A model for plain-text replies: 0 with the reply text or -1 with the error text, both
// handed to parse() before the delegate is told. Queued requests are alternatives, and a
// load answers once: -1 only after the last of them failed.
class MVTStringModel : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MVTStringModel(QObject* parent = nullptr);

    // The reply as text (in the charset its Content-Type names) handed to parse(); 0
    // unless parse() set another result.
    int parseReplyHeaders(const QByteArray& body, const ReplyHeaders& headers) override;
    void requestFailed(HttpRequest* request) override;
    void done(const QString& text);
    virtual void parse(const QString& text);
    void respond();
};
