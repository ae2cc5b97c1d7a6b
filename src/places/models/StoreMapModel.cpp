#include "places/models/StoreMapModel.h"

#include "core/foundation/StringExt.h"
#include "core/foundation/ValueReading.h"
#include "core/model/ReplyEnvelope.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

StoreMapModel::StoreMapModel(QObject* parent)
    : MVTModel(parent)
{
}

QString StoreMapModel::obtainUrlString() const
{
    const QString address = QStringLiteral("address=%1").arg(StringExt::encodeString(m_query));
    return AppConfig::host(QStringLiteral("googleGeocode")) + QStringLiteral("/maps/api/geocode/json?")
        + QStringLiteral("sensor=true&language=zh-CN&%1").arg(address);
}

void StoreMapModel::load()
{
    addUrlString(obtainUrlString());
    MVTModel::load();
}

void StoreMapModel::requestFinished(HttpRequest* request)
{
    MVTModel::requestFinished(request);
    response(parseReply(request->responseData()));
}

int StoreMapModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    if (!reply.isObject())
        m_success = false;
    else
        parseFromObject(reply.object());
    return m_success ? 0 : -1;
}

void StoreMapModel::parseFromObject(const QVariantMap& object)
{
    if (object.value(QStringLiteral("status")).toString() != QLatin1String("OK"))
        return;
    const QVariantMap first = object.value(QStringLiteral("results")).toList().value(0).toMap();
    const QVariantMap location
        = first.value(QStringLiteral("geometry")).toMap().value(QStringLiteral("location")).toMap();
    const std::optional<float> latitude = ValueReading::floatValue(location.value(QStringLiteral("lat")));
    const std::optional<float> longitude = ValueReading::floatValue(location.value(QStringLiteral("lng")));
    // "OK" without a point says nothing of where the store is.
    if (!latitude || !longitude)
        return;
    m_success = true;
    const QVariant address = first.value(QStringLiteral("formatted_address"));
    if (address.typeId() == QMetaType::QString)
        m_subtitle = address.toString();
    m_coordinate = MapCoordinate{*latitude, *longitude};
}
