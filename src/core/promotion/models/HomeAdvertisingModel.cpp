#include "core/promotion/models/HomeAdvertisingModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

HomeAdvertisingModel::HomeAdvertisingModel(QObject* parent)
    : MVTModel(parent)
{
}

HomeAdvertisingModel::~HomeAdvertisingModel()
{
    if (m_request)
        m_request->clearDelegatesAndCancel();
}

void HomeAdvertisingModel::loadAdvertisingPics()
{
    if (!m_request) {
        const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
            AppConfig::host(QStringLiteral("interface")) + QStringLiteral("/Interface/AdPictureForMobile.php"));
        m_request = new HttpRequest(QUrl(url), this);
        connect(m_request, &HttpRequest::finished, this, &HomeAdvertisingModel::requestFinished);
        connect(m_request, &HttpRequest::failed, this, &HomeAdvertisingModel::requestFailed);
    }
    m_request->startAsynchronous();
}

const AdvertisingPic* HomeAdvertisingModel::advertisingPicAtindex(int index) const
{
    if (index < 0 || index >= m_advertisingPicAry.size())
        return nullptr;
    return &m_advertisingPicAry.at(index);
}

int HomeAdvertisingModel::parseReply(const QByteArray& body)
{
    m_advertisingPicAry.clear();
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // A refusal answers 0 as well, with no pictures.
    if (!reply.succeeded())
        return 0;
    for (const QVariant& element : reply.dataList()) {
        // An entry that is no dictionary names no picture.
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap picture = element.toMap();
        m_advertisingPicAry.append(AdvertisingPic(DictionaryExt::stringForKey(picture, QStringLiteral("title")),
            DictionaryExt::stringForKey(picture, QStringLiteral("picURL")),
            DictionaryExt::stringForKey(picture, QStringLiteral("linkURL"))));
    }
    return 0;
}

void HomeAdvertisingModel::requestFinished(HttpRequest* request)
{
    const int result = parseReply(request->responseData());
    setResultCode(result);
    response(result);
}

void HomeAdvertisingModel::requestFailed(HttpRequest* request)
{
    (void)request;
    setResultCode(-1);
    if (MVTModelDelegate* target = delegate())
        target->respondFromRequestCode(requestCode(), -1, nullptr);
}

void HomeAdvertisingModel::cancel()
{
    MVTModel::cancel();
    if (m_request)
        m_request->cancel();
}
