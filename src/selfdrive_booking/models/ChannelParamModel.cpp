/*
 * Keeps a request's pairs as text and turns them into an address and a query. The static helpers
 * touch no stored pairs, so ChannelList and Top1CheckFirstRent call them without deriving from
 * this class; addParamsRequest() passes them the stored ones.
 */
#include "selfdrive_booking/models/ChannelParamModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

#include <QVariantMap>

ChannelParamModel::ChannelParamModel(QObject* parent)
    : MVTModel(parent)
{
}

void ChannelParamModel::setParam(const QVariant& value, const QString& key)
{
    // A key set again replaces its earlier value.
    m_params.insert(key, paramText(value));
}

void ChannelParamModel::removeParamForKey(const QString& key)
{
    m_params.remove(key);
}

void ChannelParamModel::removeAllParams()
{
    m_params.clear();
}

QString ChannelParamModel::paramText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // QVariant's own text for a bool would be "true" or "false".
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

QString ChannelParamModel::url(const QString& path)
{
    return AppConfig::host(QStringLiteral("interface")) + path;
}

QString ChannelParamModel::param(const Params& pairs)
{
    QVariantMap map;
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
        map.insert(it.key(), it.value());
    const QString query = DictionaryExt::queryString(map);
    // The first character of the pairs' query is dropped because the "&" is added here; with no
    // pairs, no "&" trails.
    return query.isEmpty() ? RequestAssist::defaultURLParameter()
                           : RequestAssist::defaultURLParameter() + QLatin1Char('&') + query.mid(1);
}

void ChannelParamModel::addParamsRequest(const QString& path)
{
    addUrlStringWithParam(url(path), param(m_params));
}
