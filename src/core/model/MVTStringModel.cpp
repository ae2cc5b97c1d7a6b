#include "core/model/MVTStringModel.h"

#include "platform/net/HttpRequest.h"

MVTStringModel::MVTStringModel(QObject* parent)
    : MVTModel(parent)
{
}

void MVTStringModel::requestFinished(HttpRequest* request)
{
    setResultCode(0);
    done(request ? request->responseString() : QString());
}

void MVTStringModel::requestFailed(HttpRequest* request)
{
    setResultCode(-1);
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
