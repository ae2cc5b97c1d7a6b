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

    void requestFinished(HttpRequest* request) override;
    void requestFailed(HttpRequest* request) override;
    void done(const QString& text);
    virtual void parse(const QString& text);
    void respond();
};
