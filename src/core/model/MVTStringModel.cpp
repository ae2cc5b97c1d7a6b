#include "core/model/MVTStringModel.h"

#include "core/model/RequestAssist.h"
#include "platform/net/HttpRequest.h"

MVTStringModel::MVTStringModel(QObject* parent)
    : MVTModel(parent)
{
}

void MVTStringModel::requestFinished(HttpRequest* request)
{
    // The first reply wins: alternatives still waiting are dropped, as for every model.
    MVTModel::requestFinished(request);
    setResultCode(0);
    done(request ? request->responseString() : QString());
}

void MVTStringModel::requestFailed(HttpRequest* request)
{
    // One answer per load: a failure counts only once no alternative is left to try.
    if (requestAssist()->count() > 0)
        return;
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
