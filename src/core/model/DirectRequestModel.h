#pragma once

#include "core/model/MVTModel.h"
#include "platform/net/HttpRequest.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

// A model that sends its one GET itself, outside the model queue and with the client's default
// time-out: a reply is read by parseReply and answered with its result and the model; a failed
// transfer answers -1 without data.
class DirectRequestModel : public MVTModel
{
    Q_OBJECT
public:
    explicit DirectRequestModel(QObject* parent = nullptr);
    ~DirectRequestModel() override;

    HttpRequest* request() const { return m_request; }

    void requestFinished(HttpRequest* request) override;
    void requestFailed(HttpRequest* request) override;
    void cancel() override;

    // The reply read into the model; the result it answers.
    virtual int parseReply(const QByteArray& body) = 0;

protected:
    // A new request for the address, not yet started; one still under way is dropped first
    // and answers nothing more.
    HttpRequest* makeRequest(const QString& url);

private:
    void dropRequest();

    QPointer<HttpRequest> m_request;
};
