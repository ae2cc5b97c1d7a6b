/*
 * Rewrites the "data" member of a JSON reply in one of three ways chosen by the spoil text,
 * leaving the other members of the object as they were. The reply is parsed, changed and
 * serialised again, and is replaced just at the end, so an early return leaves it untouched.
 */
#include "DataSpoiler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
// Every text of the value, at any depth, behind a right-to-left override.
QJsonValue overriddenTexts(const QJsonValue& value)
{
    // Object keys keep their names, and numbers, booleans and null pass through unchanged.
    if (value.isString())
        return QString(QChar(0x202E)) + value.toString();
    if (value.isArray()) {
        QJsonArray texts;
        for (const QJsonValue& element : value.toArray())
            texts.append(overriddenTexts(element));
        return texts;
    }
    if (value.isObject()) {
        QJsonObject texts = value.toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            it.value() = overriddenTexts(it.value());
        return texts;
    }
    return value;
}
} // namespace

void DataSpoiler::spoil(StandinReply& reply, const QString& spoilDataWith)
{
    QJsonObject object = QJsonDocument::fromJson(reply.body).object();
    if (object.isEmpty())
        return;
    if (spoilDataWith == QLatin1String("rlo")) {
        object.insert(QStringLiteral("data"), overriddenTexts(object.value(QStringLiteral("data"))));
    } else if (spoilDataWith == QLatin1String("half")) {
        const QJsonObject data = object.value(QStringLiteral("data")).toObject();
        const QStringList keys = data.keys();
        QJsonObject half;
        // The division rounds down: five keys keep two, and a single key leaves an empty object,
        // as does data that is no object.
        for (qsizetype i = 0; i < keys.size() / 2; ++i)
            half.insert(keys.at(i), data.value(keys.at(i)));
        object.insert(QStringLiteral("data"), half);
    } else {
        // Wrapped in a list, so that a scalar reads as a document too.
        const QJsonDocument value = QJsonDocument::fromJson("[" + spoilDataWith.toUtf8() + "]");
        if (!value.isArray() || value.array().size() != 1)
            return;
        object.insert(QStringLiteral("data"), value.array().first());
    }
    // Body and content type alone are taken over, so the reply keeps its other settings, such as
    // its delay.
    const StandinReply spoiled = StandinReply::json(object);
    reply.body = spoiled.body;
    reply.contentType = spoiled.contentType;
}
