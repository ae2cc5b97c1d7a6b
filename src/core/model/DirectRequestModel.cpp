#include "core/model/DirectRequestModel.h"

#include "platform/net/HttpRequest.h"

DirectRequestModel::DirectRequestModel(QObject* parent)
    : MVTModel(parent)
{
}

DirectRequestModel::~DirectRequestModel()
{
    dropRequest();
}

void DirectRequestModel::dropRequest()
{
    if (!m_request)
        return;
    m_request->clearDelegatesAndCancel();
    m_request->deleteLater();
    m_request = nullptr;
}

HttpRequest* DirectRequestModel::makeRequest(const QString& url)
{
    dropRequest();
    m_request = new HttpRequest(QUrl(url), this);
    connect(m_request, &HttpRequest::finished, this, &DirectRequestModel::requestFinished);
    connect(m_request, &HttpRequest::failed, this, &DirectRequestModel::requestFailed);
    return m_request;
}

void DirectRequestModel::requestFinished(HttpRequest* request)
{
    const int result = parseReply(request->responseData());
    setResultCode(result);
    response(result);
}

void DirectRequestModel::requestFailed(HttpRequest* request)
{
    (void)request;
    setResultCode(-1);
    if (MVTModelDelegate* target = delegate())
        target->respondFromRequestCode(requestCode(), -1, nullptr);
}

void DirectRequestModel::cancel()
{
    MVTModel::cancel();
    if (m_request)
        m_request->cancel();
}
