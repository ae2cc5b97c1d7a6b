#pragma once

#include "core/model/MVTBaseModel.h"
#include "platform/base/WeakRef.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class HttpRequest;
#include "core/model/MVTModelDelegate.h"
class RequestAssist;

// Base of every server model: builds requests, sends them through its own queue, reads
// the reply through parseReply and tells its delegate once per load. A model is its request
// (built in load() or its own loading operation) and its parseReply.
class MVTModel : public MVTBaseModel
{
    Q_OBJECT
public:
    using ReplyHeaders = QList<QPair<QByteArray, QByteArray>>;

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
    // The first reply wins: whatever still waits is dropped, then the reply is read and
    // answered (answerReply).
    virtual void requestFinished(HttpRequest* request);
    // -1 once no alternative is left to try; a null request means nothing could be sent.
    virtual void requestFailed(HttpRequest* request);
    virtual void response(int code);
    // The reply read into the model; the result (MVTResult) its delegate is told. Any reply
    // counts as taken unless a model reads it.
    virtual int parseReply(const QByteArray& body);
    // The same for a model that reads the reply's headers too; the body alone by default.
    virtual int parseReplyHeaders(const QByteArray& body, const ReplyHeaders& headers);
    void cancel() override;
    void clearDelegateAndCancel();

    // Whether the last load's failure leaves open what the service did: a request that may have
    // reached it got no answer (dropped after it was written, timed out), or a submission's
    // parseReply could not read what it answered. A submission with this outcome may have been
    // booked, so it is looked up instead of told as failed. False after a success, a refusal,
    // and a failure whose request provably never left.
    bool isOutcomeUnknown() const { return m_outcomeUnknown; }

    // The copy answers the same delegate but has a queue of its own.
    std::unique_ptr<MVTBaseModel> copyWithZone() const override;
    QString description() const;

protected:
    // Reads the finished request's reply through parseReplyHeaders, lets keepReply keep it,
    // then answers its result.
    void answerReply(HttpRequest* request);
    // For a model that keeps a good reply before its delegate hears, as the delegate may let
    // go of the model in its answer. Nothing by default.
    virtual void keepReply(HttpRequest* request, int result);
    // The result kept as the model's, then told to the delegate. The delegate may delete the
    // model in its answer: nothing touches the model after this.
    virtual void answer(int result);
    // For a model whose requests carry and return nothing personal (a list, a picture, a report
    // without the user's data): they may go to a plain http host. Every other model's requests
    // go to https hosts only (RequestAssist::carriesSecret). The common parameters' device
    // identifier goes with public requests too.
    void declarePublic();
    // For a submission whose reply does not tell what happened (not the service's words, or a
    // success without the order number it promises): its parseReply marks the outcome unknown.
    void setOutcomeUnknown() { m_outcomeUnknown = true; }

private:
    WeakRef<MVTModelDelegate> m_delegate;
    RequestAssist* m_requestAssist = nullptr;
    bool m_outcomeUnknown = false;
};
