#include "core/model/MVTModel.h"

#include "core/foundation/ObjectExt.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "platform/net/HttpRequest.h"

MVTModel::MVTModel(QObject* parent)
    : MVTBaseModel(parent)
    , m_requestAssist(new RequestAssist(this))
{
    m_requestAssist->setDelegate(this);
    m_requestAssist->setRequestDidFinishSelector([this](HttpRequest* request) { requestFinished(request); });
    m_requestAssist->setRequestDidFailSelector([this](HttpRequest* request) {
        // Marked here, before a model's own handling of the failure, which may answer its
        // delegate without calling the base's (a text model does): a request that may have
        // reached the service leaves open what the service did, whichever model sent it.
        if (request && request->mayHaveReachedService())
            m_outcomeUnknown = true;
        requestFailed(request);
    });
}

MVTModel::MVTModel(int requestCode, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
{
    setRequestCode(requestCode);
    m_delegate = delegate;
}

MVTModel::~MVTModel()
{
    m_requestAssist->clearDelegateAndCancel();
}

HttpRequest* MVTModel::addUrlString(const QString& urlString)
{
    return m_requestAssist->addRequestWithUrl(urlString);
}

HttpRequest* MVTModel::addUrlStringWithParam(const QString& urlString, const QString& param)
{
    return m_requestAssist->addRequestWithUrlWithParam(urlString, param);
}

HttpRequest* MVTModel::addUrlStringPostParams(const QString& urlString, const QVariantMap& params)
{
    return m_requestAssist->addRequestWithUrlPostParams(urlString, params);
}

HttpRequest* MVTModel::addUrlStringPostParamString(const QString& urlString, const QString& body)
{
    return m_requestAssist->addRequestWithUrlPostParamString(urlString, body);
}

HttpRequest* MVTModel::addUrlStringPostParamsHeaderNameHeaderValue(
    const QString& urlString, const QString& param, const QString& headerName, const QString& headerValue)
{
    const QString joined = RequestAssist::appendString(param, urlString);
    if (joined.isEmpty())
        return nullptr;
    // The header goes on before queuing: a started queue sends a new request at once.
    HttpRequest* request = RequestAssist::genRequestWithURLString(joined);
    request->addRequestHeader(headerName.toUtf8(), headerValue.toUtf8());
    m_requestAssist->addRequest(request);
    return request;
}

void MVTModel::addRequest(HttpRequest* request)
{
    m_requestAssist->addRequest(request);
}

void MVTModel::declarePublic()
{
    m_requestAssist->setCarriesSecret(false);
}

void MVTModel::load()
{
    m_outcomeUnknown = false;
    m_requestAssist->start();
}

void MVTModel::requestFinished(HttpRequest* request)
{
    cancel();
    answerReply(request);
}

void MVTModel::answerReply(HttpRequest* request)
{
    // A reply cut off for its size says nothing of what the service did with the request.
    if (request->replyTooLarge())
        m_outcomeUnknown = true;
    const QByteArray body = request->responseData();
    const int result = parseReplyHeaders(body, request->responseHeaders());
    keepReply(request, result);
    answer(result);
}

int MVTModel::parseReply(const QByteArray& body)
{
    (void)body;
    return MVTResult::Success;
}

int MVTModel::parseReplyHeaders(const QByteArray& body, const ReplyHeaders& headers)
{
    (void)headers;
    return parseReply(body);
}

void MVTModel::keepReply(HttpRequest* request, int result)
{
    (void)request;
    (void)result;
}

void MVTModel::answer(int result)
{
    setResultCode(result);
    response(result);
}

void MVTModel::requestFailed(HttpRequest* request)
{
    (void)request;
    if (m_requestAssist->count() == 0) {
        // Kept as the model's, as an answer's is: whoever reads the model later sees it failed.
        setResultCode(MVTResult::Failed);
        response(MVTResult::Failed);
    }
}

void MVTModel::response(int code)
{
    if (MVTModelDelegate* target = m_delegate.get())
        target->respondFromRequestCode(requestCode(), code, this);
}

void MVTModel::cancel()
{
    m_requestAssist->cancel();
}

void MVTModel::clearDelegateAndCancel()
{
    m_delegate = nullptr;
    cancel();
}

std::unique_ptr<MVTBaseModel> MVTModel::copyWithZone() const
{
    std::unique_ptr<MVTBaseModel> copy = MVTBaseModel::copyWithZone();
    if (auto* model = qobject_cast<MVTModel*>(copy.get()))
        model->m_delegate = m_delegate;
    return copy;
}

QString MVTModel::description() const
{
    return ObjectExt::describe(this);
}
