#include "core/model/DirectRequestModel.h"

#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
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
    // Outside the queue, but under the model's rule as the queue's requests are.
    requestAssist()->applyRule(m_request);
    // Nothing else waits on this request, so its reply is read and answered without the
    // queue's dropping of alternatives.
    connect(m_request, &HttpRequest::finished, this, &DirectRequestModel::answerReply);
    connect(m_request, &HttpRequest::failed, this, &DirectRequestModel::requestFailed);
    return m_request;
}

void DirectRequestModel::requestFailed(HttpRequest* request)
{
    (void)request;
    setResultCode(MVTResult::Failed);
    if (MVTModelDelegate* target = delegate())
        target->respondFromRequestCode(requestCode(), MVTResult::Failed, nullptr);
}

void DirectRequestModel::cancel()
{
    MVTModel::cancel();
    if (m_request)
        m_request->cancel();
}
