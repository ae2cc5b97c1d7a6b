#include "overseas/models/MVTSearchListWModel.h"

#include "core/foundation/RecordArena.h"
#include "core/foundation/StringExt.h"
#include "core/foundation/ValueReading.h"
#include "core/model/JsonScanner.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

#include <QStringList>

namespace
{

constexpr int kRoomForCars = 5;

// "data" as the envelope reads values: a null and an empty list are absent.
bool isAbsent(QByteArrayView value)
{
    JsonScanner scanner(value);
    switch (scanner.peek()) {
    case JsonScanner::Kind::End:
    case JsonScanner::Kind::Null:
        return true;
    case JsonScanner::Kind::Array:
        scanner.enterArray();
        return !scanner.nextElement();
    default:
        return false;
    }
}

} // namespace

MVTSearchListWModel::MVTSearchListWModel(const QString& region, const QString& pickup, const QString& piont,
    const QString& dropoffRegion, const QString& dropoff, const QString& dropoffPiont, const QString& fromDate,
    const QString& toDate, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
{
    // Cars for places and dates: nothing of the user's goes or comes back.
    declarePublic();
    setDelegate(delegate);
    // Ids come from server lists and the store, the point's name from the server: each
    // value is encoded, so none can add a pair of its own.
    const QStringList values{region, pickup, piont, dropoffRegion, dropoff, dropoffPiont, fromDate.mid(0, 10),
        fromDate.mid(11, 5), toDate.mid(0, 10), toDate.mid(11, 5)};
    const QStringList keys{QStringLiteral("region"), QStringLiteral("city"), QStringLiteral("pickup"),
        QStringLiteral("dropoff_region"), QStringLiteral("dropoff_city"), QStringLiteral("dropoff"),
        QStringLiteral("from_date_0"), QStringLiteral("from_date_1"), QStringLiteral("to_date_0"),
        QStringLiteral("to_date_1")};
    QStringList pairs;
    for (int i = 0; i < keys.size(); ++i)
        pairs << keys.at(i) + QLatin1Char('=') + StringExt::encodeString(values.at(i));
    pairs << QStringLiteral("ct=1") << QStringLiteral("part=1");
    m_params = pairs.join(QLatin1Char('&'));
}

void MVTSearchListWModel::loading()
{
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), AppConfig::host(QStringLiteral("overseas")) + listPath());
    addUrlStringWithParam(url, m_params);
    load();
}

void MVTSearchListWModel::response(int code)
{
    setResultCode(code);
    MVTModel::response(code);
}

int MVTSearchListWModel::parseReply(const QByteArray& body)
{
    // The envelope decides whether the body is a reply at all; the cars are then read
    // from the bytes, as a list of a thousand costs more as a document.
    const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body);
    m_success = reply.succeeded();
    // Not the service's words (a gateway's page, a cut reply): the list failed to come, which
    // is no answer that there are no cars.
    if (!reply.isObject())
        return MVTResult::Failed;
    if (!m_success)
        return MVTResult::Refused;
    const QByteArrayView data = reply.memberBytes(QStringLiteral("data"));
    const bool absent = isAbsent(data);
    if (!absent && JsonScanner(data).peek() != JsonScanner::Kind::Object) {
        // A payload of another kind is no list of cars: the last good ones stay.
        m_success = false;
        return MVTResult::Refused;
    }
    m_carCount = 0;
    m_clid = 0;
    m_data.clear();
    m_data.reserve(kRoomForCars);
    QByteArrayView cars;
    QByteArrayView key;
    JsonScanner fields(absent ? QByteArrayView() : data);
    if (fields.enterObject()) {
        while (fields.nextKey(&key)) {
            if (key == "car_count")
                m_carCount = ValueReading::intValue(fields.readScalar()).value_or(0);
            else if (key == "clid")
                m_clid = ValueReading::intValue(fields.readScalar()).value_or(0);
            else if (key == "car_list_arr")
                cars = fields.skipValue();
            else
                fields.skipValue();
        }
    }
    JsonScanner list(cars);
    const QString host = AppConfig::host(QStringLiteral("overseas"));
    // A thousand cars: made in blocks, not one allocation each.
    RecordArena<CarInfoWModel> made;
    if (list.enterArray()) {
        while (list.nextElement()) {
            // Elements that are no objects name no car.
            if (list.peek() != JsonScanner::Kind::Object) {
                list.skipValue();
                continue;
            }
            auto car = made.make();
            car->parseFromScanner(list, host);
            m_data.append(car);
        }
    }
    return MVTResult::Success;
}
