#pragma once

#include "core/foundation/Amount.h"

#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QVector>

// What the booking platform's requests share: the address under "/Interface/Velmora/" on the
// interface host, the common parameters followed by a dictionary's pairs, and numbers as the
// platform reads them.
class VelmoraRequest
{
public:
    using OrderedPairs = QVector<QPair<QString, QString>>;

    static QString url(const QString& file);
    // The common parameters, then every pair, keys and values percent-encoded.
    static QString param(const QVariantMap& pairs);
    // The pairs in order up to the first absent (null) value.
    static QVariantMap untilAbsent(const OrderedPairs& pairs);
    // A price in its shortest text: 300 as "300", 268.5 as "268.5".
    static QString number(const Amount& value);
};
