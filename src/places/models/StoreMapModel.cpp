#include "places/models/StoreMapModel.h"

#include "core/foundation/StringExt.h"
#include "core/foundation/ValueReading.h"
#include "core/model/MVTResult.h"
#include "platform/base/AppConfig.h"
#include "platform/map/models/MapReply.h"

StoreMapModel::StoreMapModel(QObject* parent)
    : MVTModel(parent)
{
    // A store's address on the map: nothing of the user's goes or comes back.
    declarePublic();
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

int StoreMapModel::parseReply(const QByteArray& body)
{
    // A Google-format reply, not the service's envelope: read as the map layer reads its replies.
    const std::optional<QVariantMap> reply = MapReply::decodeObject(body);
    if (!reply)
        m_success = false;
    else
        parseFromObject(*reply);
    return m_success ? MVTResult::Success : MVTResult::Failed;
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
