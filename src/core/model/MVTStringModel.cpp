/*
 * Turns a plain-text reply, or the error text of a failed transfer, into one text that is handed
 * to parse(). A failure then goes on through respond(), while a reply only returns its code for
 * the base model to answer with.
 */
#include "core/model/MVTStringModel.h"

#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "platform/net/HttpRequest.h"

MVTStringModel::MVTStringModel(QObject* parent)
    : MVTModel(parent)
{
}

int MVTStringModel::parseReplyHeaders(const QByteArray& body, const ReplyHeaders& headers)
{
    // Set before parse(), so that a code an override sets there is the one returned.
    setResultCode(MVTResult::Success);
    parse(HttpRequest::decodeText(body, HttpRequest::headerValue(headers, "Content-Type")));
    return resultCode();
}

void MVTStringModel::requestFailed(HttpRequest* request)
{
    // One answer per load: a failure counts only once no alternative is left to try.
    if (requestAssist()->count() > 0)
        return;
    setResultCode(MVTResult::Failed);
    done(request ? request->errorString() : QStringLiteral("No request address"));
}

void MVTStringModel::done(const QString& text)
{
    parse(text);
    respond();
}

void MVTStringModel::parse(const QString& text)
{
    (void)text;
}

void MVTStringModel::respond()
{
    response(resultCode());
}
