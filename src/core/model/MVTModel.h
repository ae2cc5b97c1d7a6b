#pragma once

#include "core/model/MVTBaseModel.h"
#include "platform/base/WeakRef.h"

#include <QString>
#include <QVariantMap>

class HttpRequest;
#include "core/model/MVTModelDelegate.h"
class RequestAssist;

// Base of every server model: builds requests, sends them through its own queue, reads
// the reply and tells its delegate once per load.
class MVTModel : public MVTBaseModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MVTModel(QObject* parent = nullptr);
    // The owner's request code and delegate given at once, as most concrete models take them.
    MVTModel(int requestCode, MVTModelDelegate* delegate, QObject* parent = nullptr);
    ~MVTModel() override;

    MVTModelDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MVTModelDelegate* delegate) { m_delegate = delegate; }
    RequestAssist* requestAssist() const { return m_requestAssist; }

    // Each returns the queued request, or nothing when the URL is missing or "".
    HttpRequest* addUrlString(const QString& urlString);
    HttpRequest* addUrlStringWithParam(const QString& urlString, const QString& param);
    HttpRequest* addUrlStringPostParams(const QString& urlString, const QVariantMap& params);
    HttpRequest* addUrlStringPostParamString(const QString& urlString, const QString& body);
    // A GET whose second argument is a parameter string, with one extra header.
    HttpRequest* addUrlStringPostParamsHeaderNameHeaderValue(
        const QString& urlString, const QString& param, const QString& headerName, const QString& headerValue);
    void addRequest(HttpRequest* request);

    void load() override;
    // The first reply wins: whatever still waits is dropped. Subclasses call this first.
    virtual void requestFinished(HttpRequest* request);
    // -1 once no alternative is left to try; a null request means nothing could be sent.
    virtual void requestFailed(HttpRequest* request);
    virtual void response(int code);
    void cancel() override;
    void clearDelegateAndCancel();

    // The copy answers the same delegate but has a queue of its own.
    std::unique_ptr<MVTBaseModel> copyWithZone() const override;
    QString description() const;

private:
    WeakRef<MVTModelDelegate> m_delegate;
    RequestAssist* m_requestAssist = nullptr;
};
