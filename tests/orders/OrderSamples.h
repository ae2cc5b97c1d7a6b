#pragma once

#include "SampleReplies.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

// Changes to a sample order's "data": "st" at the top, "li.pds" one group in.
using OrderEdits = QList<std::pair<QString, QJsonValue>>;

// The stored sample reply of the order with the edits made.
inline QByteArray orderSample(const QString& sn, const OrderEdits& edits = {})
{
    QJsonObject reply = QJsonDocument::fromJson(
        SampleReplies::read(QStringLiteral("orders/v121128/OrderDetails.php/sn=%1.json").arg(sn)))
                            .object();
    QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    for (const auto& [path, value] : edits) {
        const QStringList keys = path.split(QLatin1Char('.'));
        if (keys.size() == 1) {
            data.insert(keys.at(0), value);
            continue;
        }
        QJsonObject group = data.value(keys.at(0)).toObject();
        group.insert(keys.at(1), value);
        data.insert(keys.at(0), group);
    }
    reply.insert(QStringLiteral("data"), data);
    return QJsonDocument(reply).toJson();
}
