/*
 * Takes a payment address apart into its order fields, leaving them empty instead of reporting an
 * error, so isReadable has to be asked after decode before the order is used.
 */
#include "PayAppHandOff.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace
{
// The key must stand at the start or after an ampersand: in total_fee="0.01" the key total_fee
// gives 0.01, while fee finds nothing. A missing key gives an empty string.
QString pairValue(const QString& order, const QString& key)
{
    const QRegularExpression pattern(QStringLiteral("(?:^|&)%1=\"([^\"]*)\"").arg(QRegularExpression::escape(key)));
    return pattern.match(order).captured(1);
}
} // namespace

PayAppHandOff PayAppHandOff::decode(const QUrl& url)
{
    PayAppHandOff handOff;
    if (url.scheme() != QLatin1String("alipay") || url.host() != QLatin1String("alipayclient"))
        return handOff;
    // The whole query is the JSON, percent-encoded as one value.
    const QByteArray json = QByteArray::fromPercentEncoding(url.query(QUrl::FullyEncoded).toLatin1());
    // Anything but a JSON object becomes an empty object here, which leaves the fields below
    // empty.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    handOff.dataString = object.value(QStringLiteral("dataString")).toString();
    handOff.fromAppUrlScheme = object.value(QStringLiteral("fromAppUrlScheme")).toString();
    handOff.requestType = object.value(QStringLiteral("requestType")).toString();
    handOff.merchant = pairValue(handOff.dataString, QStringLiteral("seller"));
    handOff.subject = pairValue(handOff.dataString, QStringLiteral("subject"));
    handOff.number = pairValue(handOff.dataString, QStringLiteral("out_trade_no"));
    handOff.amount = pairValue(handOff.dataString, QStringLiteral("total_fee"));
    return handOff;
}

bool PayAppHandOff::isReadable() const
{
    // An empty subject does not make the order unreadable.
    return requestType == QLatin1String("SafePay") && !number.isEmpty() && !amount.isEmpty() && !merchant.isEmpty();
}

QString PayAppHandOff::returnUrl(const QString& query) const
{
    // An empty scheme fails as well, since a first letter is required.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!scheme.match(fromAppUrlScheme).hasMatch())
        return {};
    return fromAppUrlScheme + QStringLiteral("://SafePay?") + query;
}
