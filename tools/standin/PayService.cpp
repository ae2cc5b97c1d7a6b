/*
 * Implements signing, gateway payment and verification over one trade table keyed by order number.
 * sign() opens or refreshes a trade, gateway() marks it paid and numbers it, and respond()
 * compares the returned result with that same entry. Order strings and results share one text
 * format but are signed with different configured keys. An order can be marked paid by respond()
 * or by the gateway's notification, whichever comes first, and both merely set the same flag.
 */
#include "PayService.h"

#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

namespace
{
const QString kPayServiceText = QStringLiteral("text");
const QString kSignType = QStringLiteral("HMAC-SHA256");
const QString kMerchant = QStringLiteral("摩凡达出行");
const QString kPaid = QStringLiteral("9000");

// Values go in unescaped, and readSigned() accepts them only without a double quote. The
// two-argument arg() fills both places in one pass, so a percent sign in a key or value is not
// taken for a placeholder.
QString joined(const PayService::Pairs& pairs)
{
    QStringList parts;
    for (const auto& [key, value] : pairs)
        parts.append(QStringLiteral("%1=\"%2\"").arg(key, value));
    return parts.join(QLatin1Char('&'));
}

// The 32 bytes of the HMAC become 44 Base64 characters, all within the set that readSigned()
// allows for a signature.
QString signature(const QString& content, const QByteArray& key)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(content.toUtf8(), key, QCryptographicHash::Sha256).toBase64());
}

// The code is a text here, while respond() reports success with the number 9000.
QJsonObject payServiceRefusal(const QString& code, const QString& text)
{
    return {{QStringLiteral("success"), false}, {QStringLiteral("code"), code}, {kPayServiceText, text}};
}
} // namespace

PayService::PayService(OrderBook& book, const StandinConfig& config)
    : m_book(book)
    , m_config(config)
{
}

void PayService::registerRoutes(StandinServer& server)
{
    server.route(kSignPath, kPayServiceText, [this](const StandinRequest& request) { return sign(request); });
    server.route(kGatewayPath, kPayServiceText, [this](const StandinRequest& request) { return gateway(request); });
    server.route(kRespondPath, kPayServiceText, [this](const StandinRequest& request) { return respond(request); });
}

// Two fixed decimals make amounts comparable as text: 299.9 becomes "299.90" both when signed and
// when checked.
QString PayService::amountText(double amount)
{
    return QString::number(amount, 'f', 2);
}

// The first pair of that name wins. A missing key gives an empty text, which fails the comparisons
// in gateway() and respond().
QString PayService::value(const Pairs& pairs, const QString& key)
{
    for (const auto& [name, text] : pairs) {
        if (name == key)
            return text;
    }
    return {};
}

// The signature covers just the joined pairs; the type and the signature follow in the fixed order
// that readSigned() expects.
QString PayService::signedText(const Pairs& pairs, const QByteArray& key)
{
    const QString content = joined(pairs);
    return content + QStringLiteral("&sign_type=\"%1\"&sign=\"%2\"").arg(kSignType, signature(content, key));
}

// The pairs come back even when the signature does not match, so a caller must look at the flag
// before using them.
PayService::Pairs PayService::readSigned(const QString& text, const QByteArray& key, bool* signatureHolds)
{
    *signatureHolds = false;
    // Group 1 is the whole signed content, to be hashed exactly as it arrived. The dot also
    // matches line breaks, so a value may span lines.
    static const QRegularExpression shape(QStringLiteral("^(.+)&sign_type=\"([^\"]*)\"&sign=\"([A-Za-z0-9+/=]*)\"$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return {};
    // Keys may hold lower-case letters and underscores only. From x=1&a="2" this finds just a="2",
    // which joins to a shorter text than was sent, and the string is turned away below.
    static const QRegularExpression pair(QStringLiteral("([a-z_]+)=\"([^\"]*)\""));
    Pairs pairs;
    for (auto it = pair.globalMatch(match.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        pairs.append({found.captured(1), found.captured(2)});
    }
    // Anything between the pairs would go unsigned in the reading.
    if (pairs.isEmpty() || joined(pairs) != match.captured(1))
        return {};
    *signatureHolds = match.captured(2) == kSignType && match.captured(3) == signature(match.captured(1), key);
    return pairs;
}

StandinReply PayService::sign(const StandinRequest& request)
{
    const QString sn = request.queryValue(QStringLiteral("order_sn"));
    const OrderBook::Order* order = m_book.find(sn);
    if (!order)
        return StandinReply::refusal(kPayServiceText, QStringLiteral("订单不存在，请核对订单号"));
    if (request.queryValue(QStringLiteral("pay_id")) != QLatin1String("6"))
        return StandinReply::refusal(kPayServiceText, QStringLiteral("不支持的支付方式"));
    if (!OrderBook::isPayable(*order))
        return StandinReply::refusal(
            kPayServiceText, order->paid ? QStringLiteral("订单已支付") : QStringLiteral("该订单无需在线支付"));
    // The amount is taken from the booked order, not from the request.
    const double amount = OrderBook::onlineAmount(*order);
    const QJsonObject car = order->data.value(QStringLiteral("ci")).toObject();
    // The trim removes the space left after the order number when the order has no car name.
    const QString subject
        = QStringLiteral("Movanta订单%1 %2%3")
              .arg(sn, car.value(QStringLiteral("my")).toString(), car.value(QStringLiteral("cn")).toString())
              .trimmed();
    // Signing again reuses the entry: channel and amount are replaced, while the trade number and
    // the paid mark stay. A trade the gateway has paid therefore cannot be reopened by a new
    // signature.
    Trade& trade = m_trades[sn];
    trade.channel = request.queryValue(QStringLiteral("channel"));
    trade.amount = amount;
    const QString orderText = signedText(
        {{QStringLiteral("partner"), QStringLiteral("2088000000000001")}, {QStringLiteral("seller"), kMerchant},
            {QStringLiteral("out_trade_no"), sn}, {QStringLiteral("subject"), subject},
            {QStringLiteral("total_fee"), amountText(amount)}, {QStringLiteral("op"), amountText(amount)}},
        m_config.merchantKey());
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), orderText}});
}

// The signature is checked before anything in the order string is used.
StandinReply PayService::gateway(const StandinRequest& request)
{
    bool holds = false;
    const Pairs order = readSigned(request.formValue(QStringLiteral("order")), m_config.merchantKey(), &holds);
    if (!holds)
        return StandinReply::json(payServiceRefusal(QStringLiteral("4000"), QStringLiteral("订单信息有误")));
    const QString sn = value(order, QStringLiteral("out_trade_no"));
    const OrderBook::Order* booked = m_book.find(sn);
    const auto trade = m_trades.find(sn);
    // The amount must equal that of the latest signing, so an older order string with another
    // amount is refused. The trade is read only after the check that it exists.
    if (!booked || trade == m_trades.end() || !OrderBook::isPayable(*booked)
        || value(order, QStringLiteral("total_fee")) != amountText(trade->amount))
        return StandinReply::json(payServiceRefusal(QStringLiteral("4000"), QStringLiteral("订单不可支付")));
    // The order's own paid flag may still be unset while the notification waits, so the trade
    // carries a mark of its own against a second payment.
    if (trade->gatewayPaid)
        return StandinReply::json(payServiceRefusal(QStringLiteral("4000"), QStringLiteral("该交易已支付")));
    trade->gatewayPaid = true;
    // The running count is padded to four digits: order "88" as the third payment gets
    // "2027880003".
    trade->tradeNo = QStringLiteral("2027%1%2").arg(sn).arg(++m_tradeCount, 4, 10, QLatin1Char('0'));
    notifyMerchant(sn);
    const QString result
        = signedText({{QStringLiteral("out_trade_no"), sn}, {QStringLiteral("total_fee"), amountText(trade->amount)},
                         {QStringLiteral("trade_no"), trade->tradeNo},
                         {QStringLiteral("trade_status"), QStringLiteral("TRADE_SUCCESS")}},
            m_config.providerKey());
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("resultStatus"), kPaid},
        {QStringLiteral("result"), result}});
}

void PayService::notifyMerchant(const QString& sn)
{
    // The order is looked up again when the notification runs, since a pointer taken now could be
    // out of date after the delay.
    const auto pay = [this, sn] {
        // Cancelled meanwhile, the order takes no payment; the provider's refund is its own.
        OrderBook::Order* order = m_book.find(sn);
        if (order && !order->cancelled)
            order->paid = true;
    };
    // Without a delay the order is paid before the gateway's reply is returned. Otherwise
    // m_notifier is the timer's context, so the callback, which uses this object, is dropped once
    // the service is destroyed.
    if (m_config.payNotifyMs() == 0)
        pay();
    else
        QTimer::singleShot(m_config.payNotifyMs(), &m_notifier, pay);
}

StandinReply PayService::respond(const StandinRequest& request)
{
    // The data is itself a query string, and its result contains & and = signs, so that value has
    // to arrive percent-encoded and be fully decoded before its signature is checked.
    const QUrlQuery returned(request.formValue(QStringLiteral("data")));
    const QString status = returned.queryItemValue(QStringLiteral("resultStatus"), QUrl::FullyDecoded);
    // An unfinished payment returns the app's own status as the code and leaves the order
    // untouched.
    if (status != kPaid)
        return StandinReply::json(payServiceRefusal(status, QStringLiteral("支付未完成")));
    bool holds = false;
    const Pairs result = readSigned(
        returned.queryItemValue(QStringLiteral("result"), QUrl::FullyDecoded), m_config.providerKey(), &holds);
    const QString sn = value(result, QStringLiteral("out_trade_no"));
    OrderBook::Order* order = m_book.find(sn);
    const auto trade = m_trades.constFind(sn);
    // Only a trade the gateway paid, for its amount, pays its order; a replay of it pays nothing
    // more but is still the truth about that order.
    const bool verified = holds && order && trade != m_trades.constEnd() && trade->gatewayPaid
        && value(result, QStringLiteral("trade_no")) == trade->tradeNo
        && value(result, QStringLiteral("total_fee")) == amountText(trade->amount)
        && value(result, QStringLiteral("trade_status")) == QLatin1String("TRADE_SUCCESS") && !order->cancelled;
    if (!verified)
        return StandinReply::json(payServiceRefusal(QStringLiteral("4000"), QStringLiteral("支付结果验证失败")));
    order->paid = true;
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("code"), 9000},
        {QStringLiteral("order_sn"), sn}, {QStringLiteral("order_channel"), trade->channel}});
}

QJsonObject PayService::saved() const
{
    QJsonObject trades;
    for (auto it = m_trades.constBegin(); it != m_trades.constEnd(); ++it) {
        trades.insert(it.key(),
            QJsonObject{{QStringLiteral("channel"), it->channel}, {QStringLiteral("amount"), it->amount},
                {QStringLiteral("tradeNo"), it->tradeNo}, {QStringLiteral("gatewayPaid"), it->gatewayPaid}});
    }
    // "paid" is the running count behind the trade numbers, not a flag.
    return {{QStringLiteral("trades"), trades}, {QStringLiteral("paid"), m_tradeCount}};
}

void PayService::restore(const QJsonObject& state)
{
    const QJsonObject trades = state.value(QStringLiteral("trades")).toObject();
    for (auto it = trades.constBegin(); it != trades.constEnd(); ++it) {
        const QJsonObject trade = it.value().toObject();
        m_trades.insert(it.key(),
            Trade{trade.value(QStringLiteral("channel")).toString(), trade.value(QStringLiteral("amount")).toDouble(),
                trade.value(QStringLiteral("tradeNo")).toString(),
                trade.value(QStringLiteral("gatewayPaid")).toBool()});
    }
    // The larger count wins, so trade numbers are not handed out twice: with 5 in memory and 3
    // saved, the next is still 6.
    m_tradeCount = std::max(m_tradeCount, state.value(QStringLiteral("paid")).toInt());
}
