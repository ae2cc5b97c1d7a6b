/*
 * Builds the addresses and parameter texts that the platform's requests share.
 */
#include "selfdrive_booking/models/VelmoraRequest.h"

#include "core/foundation/Amount.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

QString VelmoraRequest::url(const QString& file)
{
    return AppConfig::host(QStringLiteral("interface")) + QStringLiteral("/Interface/Velmora/") + file;
}

QString VelmoraRequest::param(const QVariantMap& pairs)
{
    // The first character of a non-empty query is dropped below, because the joining '&' is added
    // there.
    const QString query = DictionaryExt::queryString(pairs);
    return query.isEmpty() ? RequestAssist::defaultURLParameter()
                           : RequestAssist::defaultURLParameter() + QLatin1Char('&') + query.mid(1);
}

QVariantMap VelmoraRequest::untilAbsent(const OrderedPairs& pairs)
{
    QVariantMap result;
    for (const auto& pair : pairs) {
        // Ends the list rather than skipping one pair: "c" set, "l" null, "t" set gives "c" alone.
        // An empty text does not end it.
        if (pair.second.isNull())
            break;
        result.insert(pair.first, pair.second);
    }
    return result;
}

QString VelmoraRequest::number(const Amount& value)
{
    return value.requestText();
}
