/*
 * Overwrites amounts, the status or the day count in a successful reply with JSON values taken
 * from the configuration. The path selects which shape of reply is edited, and replies for other
 * paths pass unchanged. The body is parsed, altered and written anew.
 */
#include "StandinSpoiler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <optional>

namespace
{
const QString kSpoilerListPath = QStringLiteral("/orders/v121128/OrderList.php");
const QString kSpoilerDetailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");
const QString kSpoilerDailyListPath = QStringLiteral("/Interface/v120906/DailyChauffeurList.php");

// One JSON value of any kind, a scalar included; nothing for an empty or broken text.
std::optional<QJsonValue> spoilerValue(const QString& json)
{
    if (json.isEmpty())
        return std::nullopt;
    // The brackets let a bare scalar parse as a document: 12.5 becomes [12.5] and gives 12.5. A
    // text such as "1,2" makes two elements and is turned down.
    const QJsonDocument document = QJsonDocument::fromJson("[" + json.toUtf8() + "]");
    if (!document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

// Only keys already present are overwritten, so the reply gains no field it did not have.
void spoilKeys(QJsonObject& object, std::initializer_list<const char*> keys, const QJsonValue& value)
{
    for (const char* key : keys) {
        if (object.contains(QLatin1String(key)))
            object.insert(QLatin1String(key), value);
    }
}
} // namespace

void StandinSpoiler::spoil(const StandinConfig& config, const QString& path, StandinReply& reply)
{
    if (path == kSpoilerDailyListPath) {
        spoilDays(config, reply);
        return;
    }
    const std::optional<QJsonValue> amount = spoilerValue(config.spoiledAmount());
    const std::optional<QJsonValue> status = spoilerValue(config.spoiledStatus());
    if ((!amount && !status) || (path != kSpoilerListPath && path != kSpoilerDetailsPath))
        return;
    QJsonObject object = QJsonDocument::fromJson(reply.body).object();
    // A refusal is left alone, and so is a success that is not a JSON boolean.
    if (!object.value(QStringLiteral("success")).toBool())
        return;
    if (path == kSpoilerListPath) {
        QJsonArray rows = object.value(QStringLiteral("data")).toArray();
        // With only a status configured the loop does not run, and the rows stay as they were.
        for (qsizetype i = 0; amount && i < rows.size(); ++i) {
            QJsonObject row = rows.at(i).toObject();
            spoilKeys(row, {"tp"}, *amount);
            rows.replace(i, row);
        }
        object.insert(QStringLiteral("data"), rows);
    } else {
        QJsonObject data = object.value(QStringLiteral("data")).toObject();
        if (amount) {
            // JSON objects are copied out, so each altered one has to be inserted back into its
            // parent.
            QJsonObject cost = data.value(QStringLiteral("c")).toObject();
            spoilKeys(cost, {"tp", "tr", "ti", "ts", "f", "dcc"}, *amount);
            data.insert(QStringLiteral("c"), cost);
            spoilKeys(data, {"op", "sp"}, *amount);
        }
        // Unlike the amounts, the status is written even if the reply had none.
        if (status)
            data.insert(QStringLiteral("st"), *status);
        object.insert(QStringLiteral("data"), data);
    }
    const StandinReply spoiled = StandinReply::json(object);
    // Only body and content type are taken over, so the handler's status, headers and delay
    // survive.
    reply.body = spoiled.body;
    reply.contentType = spoiled.contentType;
}

void StandinSpoiler::spoilDays(const StandinConfig& config, StandinReply& reply)
{
    const std::optional<QJsonValue> days = spoilerValue(config.spoiledDays());
    QJsonObject object = QJsonDocument::fromJson(reply.body).object();
    // The chauffeur service says success with 1.
    if (!days || object.value(QStringLiteral("success")).toInt() != 1)
        return;
    QJsonObject data = object.value(QStringLiteral("data")).toObject();
    QJsonObject header = data.value(QStringLiteral("li")).toObject();
    // Set whether or not it was there; a missing "li" is created by the insert below.
    header.insert(QStringLiteral("pds"), *days);
    data.insert(QStringLiteral("li"), header);
    object.insert(QStringLiteral("data"), data);
    const StandinReply spoiled = StandinReply::json(object);
    reply.body = spoiled.body;
    reply.contentType = spoiled.contentType;
}
