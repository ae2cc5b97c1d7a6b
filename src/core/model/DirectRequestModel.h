#pragma once

#include "core/model/MVTModel.h"
#include "platform/net/HttpRequest.h"

#include <QPointer>
#include <QString>

// A model that sends its one GET itself, outside the model queue and with the client's default
// time-out: a reply is read by parseReply and answered with its result and the model, as the
// queue's replies are; a failed transfer answers -1 without data.
class DirectRequestModel : public MVTModel
{
    Q_OBJECT
public:
    explicit DirectRequestModel(QObject* parent = nullptr);
    ~DirectRequestModel() override;

    HttpRequest* request() const { return m_request; }

    void requestFailed(HttpRequest* request) override;
    void cancel() override;

protected:
    // A new request for the address, not yet started; one still under way is dropped first
    // and answers nothing more.
    HttpRequest* makeRequest(const QString& url);

private:
    void dropRequest();

    QPointer<HttpRequest> m_request;
};
