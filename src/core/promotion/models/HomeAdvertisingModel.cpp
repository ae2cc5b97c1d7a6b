#include "core/promotion/models/HomeAdvertisingModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/RequestAssist.h"
#include "platform/net/HttpRequest.h"
#include "platform/base/AppConfig.h"

#include <QJsonDocument>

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

void HomeAdvertisingModel::parse(const QByteArray& reply)
{
    m_advertisingPicAry.clear();
    const QVariantMap root = QJsonDocument::fromJson(reply).toVariant().toMap();
    const QVariant data = root.value(QStringLiteral("data"));
    if (!DictionaryExt::boolForKey(root, QStringLiteral("success")) || data.typeId() != QMetaType::QVariantList)
        return;
    for (const QVariant& element : data.toList()) {
        // An entry that is no dictionary names no picture.
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap picture = element.toMap();
        m_advertisingPicAry.append(AdvertisingPic(DictionaryExt::stringForKey(picture, QStringLiteral("title")),
            DictionaryExt::stringForKey(picture, QStringLiteral("picURL")),
            DictionaryExt::stringForKey(picture, QStringLiteral("linkURL"))));
    }
}

void HomeAdvertisingModel::requestFinished(HttpRequest* request)
{
    parse(request->responseData());
    setResultCode(0);
    response(0);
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
