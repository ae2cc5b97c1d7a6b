#pragma once

#include "core/model/MVTModel.h"

// A model for plain-text replies: 0 with the reply text or -1 with the error text, both
// handed to parse() before the delegate is told.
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
