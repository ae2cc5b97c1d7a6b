/*
 * Asks for directions between two points, reads the JSON reply into plain lists and reports the
 * outcome through one of two actions. latitude() starts the request, and both of its endings lead
 * to success(), a failed one with an empty body that parseReply() then rejects. One request is
 * tracked at a time, and starting another cancels it first. The actions carry no data, so the
 * target reads the result from the model's getters.
 */
#include "places/models/GoogleMapModel.h"

#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/map/models/MapReply.h"
#include "platform/net/HttpRequest.h"

#include <QUrl>

namespace
{
// Gives an invalid variant, not an empty text, when the entry is missing or is no string;
// parseReply() relies on this to spot incomplete steps.
QVariant textAt(const QVariantMap& object, const char* key)
{
    const QVariant value = object.value(QLatin1String(key)).toMap().value(QStringLiteral("text"));
    return value.typeId() == QMetaType::QString ? value : QVariant();
}

QVariant numberAt(const QVariantMap& object, const char* key, const char* part)
{
    const QVariant value = object.value(QLatin1String(key)).toMap().value(QLatin1String(part));
    const int type = value.typeId();
    // The type is checked rather than converted, so a number sent as text counts as missing
    // instead of passing as a coordinate.
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ? value : QVariant();
}
} // namespace

GoogleMapModel::GoogleMapModel(QObject* parent)
    : MVTModel(parent)
{
}

GoogleMapModel::~GoogleMapModel()
{
    cancel();
}

QString GoogleMapModel::obtainUrlString(const QString& origin, const QString& destination)
{
    // Both points go in through a single arg call. With chained calls, an escape such as %2C in
    // the origin could be taken for the %2 place of the destination.
    return AppConfig::host(QStringLiteral("googleDirections")) + QStringLiteral("/maps/api/directions/json?")
        + QStringLiteral("origin=%1&destination=%2&region=CN&sensor=false")
              .arg(StringExt::encodeString(origin), StringExt::encodeString(destination));
}

void GoogleMapModel::latitude(const QString& origin, const QString& destination)
{
    cancel();
    auto* request = new HttpRequest(QUrl(obtainUrlString(origin, destination)), this);
    request->setTimeOutSeconds(RequestAssist::kTimeOutSeconds);
    request->setShouldAttemptPersistentConnection(false);
    // Outside the queue, but under the model's rule: the two points are the user's.
    requestAssist()->applyRule(request);
    connect(request, &HttpRequest::finished, this, [this](HttpRequest* done) {
        // Deletion is deferred because the request is still emitting this signal. m_request is
        // cleared before success(), so an action that asks for new directions does not cancel the
        // request that has just ended.
        done->deleteLater();
        m_request = nullptr;
        success(done->responseData());
    });
    connect(request, &HttpRequest::failed, this, [this](HttpRequest* done) {
        done->deleteLater();
        m_request = nullptr;
        success(QByteArray());
    });
    m_request = request;
    request->startAsynchronous();
}

void GoogleMapModel::cancel()
{
    if (HttpRequest* request = m_request) {
        // The member is cleared first, so nothing reached from the calls below finds a request
        // that is being given up.
        m_request = nullptr;
        request->clearDelegatesAndCancel();
        request->deleteLater();
    }
    MVTModel::cancel();
}

void GoogleMapModel::success(const QByteArray& body)
{
    perform(parseReply(body) == MVTResult::Success ? m_didMapRsuccess : m_didMapRfail);
}

int GoogleMapModel::parseReply(const QByteArray& body)
{
    m_alldataArray.clear();
    m_legsdataArray.clear();
    // A Google-format reply, not the service's envelope: read as the map layer reads its replies.
    const QVariantMap object = MapReply::decodeObject(body).value_or(QVariantMap());
    if (object.value(QStringLiteral("status")).toString() != QLatin1String("OK"))
        return MVTResult::Failed;
    // value(0) on an empty or missing list gives an invalid variant and so an empty map, which the
    // check below catches without any bounds test.
    const QVariantMap route = object.value(QStringLiteral("routes")).toList().value(0).toMap();
    const QVariantMap leg = route.value(QStringLiteral("legs")).toList().value(0).toMap();
    // A route without a leg is no route.
    if (route.isEmpty() || leg.isEmpty())
        return MVTResult::Failed;
    m_legsdataArray = {textAt(leg, "distance").toString(), textAt(leg, "duration").toString(),
        leg.value(QStringLiteral("end_address")).toString(), leg.value(QStringLiteral("start_address")).toString()};
    for (const QVariant& value : leg.value(QStringLiteral("steps")).toList()) {
        const QVariantMap step = value.toMap();
        const QVariant instruction = step.value(QStringLiteral("html_instructions"));
        // The order must match StepEntry, as readers pick entries by those indexes.
        const QVariantList record{textAt(step, "distance"), textAt(step, "duration"),
            numberAt(step, "end_location", "lat"), numberAt(step, "end_location", "lng"),
            instruction.typeId() == QMetaType::QString ? QVariant(flattenHTML(instruction.toString())) : QVariant(),
            numberAt(step, "start_location", "lat"), numberAt(step, "start_location", "lng")};
        // A step missing a part is left out; the others still make the route.
        if (std::any_of(record.begin(), record.end(), [](const QVariant& entry) { return !entry.isValid(); }))
            continue;
        m_alldataArray.append(record);
    }
    m_encodedPoints
        = route.value(QStringLiteral("overview_polyline")).toMap().value(QStringLiteral("points")).toString();
    return MVTResult::Success;
}

// Searches the untouched html while cutting from the copy, so positions stay valid as the text
// shrinks. In "Turn <b>left</b>", "<b>" and then "</b>" are removed wherever they occur, which
// leaves "Turn left".
QString GoogleMapModel::flattenHTML(const QString& html)
{
    QString text = html;
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), at);
        if (open < 0)
            break;
        qsizetype close = html.indexOf(QLatin1Char('>'), open);
        // A "<" that is never closed makes the tag run to the end. With ">" added it matches
        // nothing, so that text stays and the loop ends.
        if (close < 0)
            close = html.size();
        const QString tag = html.mid(open, close - open);
        text.replace(tag + QLatin1Char('>'), QString());
        at = close;
    }
    return text.trimmed();
}

void GoogleMapModel::perform(const Action& action)
{
    // m_target is a QPointer, so a target destroyed while the request ran silences the report.
    if (!m_target || !action)
        return;
    // The copy keeps the callable alive if the action replaces the stored one or deletes the model
    // while it runs.
    const Action call = action;
    call();
}
