#include "core/foundation/DictionaryExt.h"

#include "core/foundation/StringExt.h"

QString DictionaryExt::valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Float:
        return QString::number(value.toFloat(), 'g', 9);
    default:
        return value.toString();
    }
}

QString DictionaryExt::queryString(const QVariantMap& dictionary)
{
    QString result;
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
        // Every value is encoded, numbers included, so no server text can break the query.
        result += QLatin1Char('&') + StringExt::encodeString(it.key()) + QLatin1Char('=') +
                  StringExt::encodeString(valueText(it.value()));
    }
    if (!result.isEmpty())
        result[0] = QLatin1Char('?');
    return result;
}
