/*
 * Reads reply bodies as JSON and JSON values as finite numbers. Failure gives an empty optional
 * and not a default, so a caller can tell a missing value from a real 0. The object reader builds
 * on the general one and adds its own check.
 */
#include "platform/map/models/MapReply.h"

#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

std::optional<QJsonDocument> MapReply::decode(const QByteArray& body)
{
    if (body.isEmpty() || body.size() > kMaxReplyBytes)
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return std::nullopt;
    return document;
}

std::optional<QVariantMap> MapReply::decodeObject(const QByteArray& body)
{
    const std::optional<QJsonDocument> document = decode(body);
    // An array is a good document for decode() but is refused here.
    if (!document || !document->isObject())
        return std::nullopt;
    return document->object().toVariantMap();
}

std::optional<double> MapReply::number(const QJsonValue& value)
{
    double result = 0;
    if (value.isDouble()) {
        result = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        // The whole trimmed text must be a number: "39.9" is read, "39.9N" is not.
        result = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Text such as "inf" or "nan" converts without an error, so it is stopped here.
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}
