#include "orders/models/KeptPayReturns.h"

#include "platform/base/AppPaths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/KeptFile.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace
{
const QString kKeptPayReturnsOrderKey = QStringLiteral("order");
const QString kKeptPayReturnsUrlKey = QStringLiteral("url");
const KeptFile kKeptPayReturnsFile{AppPaths::privatePath, QStringLiteral("PayReturns.json")};

QJsonObject keptPayReturnEntry(const KeptPayReturns::Return& kept)
{
    return QJsonObject{
        {kKeptPayReturnsOrderKey, kept.orderNO}, {kKeptPayReturnsUrlKey, kept.url.toString(QUrl::FullyEncoded)}};
}

// Within its room in the file's bound: a later return can never make the file unreadable and so
// lose those kept before it.
bool fitsKeptPayReturnBound(const KeptPayReturns::Return& kept)
{
    return QJsonDocument(keptPayReturnEntry(kept)).toJson(QJsonDocument::Compact).size()
        <= KeptPayReturns::kMaxReturnBytes;
}

// How many returns each order holds.
using KeptPayReturnCounts = QHash<QString, int>;

// Room for one more of the order's returns: below its own bound, and a place among the orders
// when it holds none yet. Other orders' returns never take an order's room.
bool hasKeptPayReturnRoom(const KeptPayReturnCounts& counts, const QString& orderNO)
{
    const auto held = counts.constFind(orderNO);
    if (held == counts.constEnd())
        return counts.size() < KeptPayReturns::kMaxOrders;
    return *held < KeptPayReturns::kMaxReturns;
}

KeptPayReturnCounts countKeptPayReturns(const QList<KeptPayReturns::Return>& returns)
{
    KeptPayReturnCounts counts;
    for (const KeptPayReturns::Return& kept : returns)
        ++counts[kept.orderNO];
    return counts;
}

} // namespace

void KeptPayReturns::logUnkept(const QString& orderNO, const char* why, bool sent)
{
    // Its query proves a payment and stays out of the log.
    qWarning("movanta: a payment return of %s %s: %s",
        orderNO.isEmpty() ? "no known order" : qUtf8Printable(QStringLiteral("order ") + orderNO),
        sent ? "was sent once and not kept" : "was neither sent nor kept", why);
}

QString KeptPayReturns::storePath()
{
    return kKeptPayReturnsFile.path();
}

bool KeptPayReturns::isSame(const QUrl& a, const QUrl& b)
{
    return a.toString(QUrl::FullyEncoded) == b.toString(QUrl::FullyEncoded);
}

QList<KeptPayReturns::Return> KeptPayReturns::read(const QByteArray& bytes)
{
    QList<Return> returns;
    if (bytes.size() > kMaxFileBytes)
        return returns;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    KeptPayReturnCounts counts;
    for (const QJsonValue& entry : document.array()) {
        const QJsonObject object = entry.toObject();
        const QJsonValue order = object.value(kKeptPayReturnsOrderKey);
        const QUrl url(object.value(kKeptPayReturnsUrlKey).toString(), QUrl::StrictMode);
        if (!order.isString() || !url.isValid() || url.isEmpty())
            continue;
        const Return kept{order.toString(), url};
        // The app writes none past the bounds; of a file that holds more, the first stay.
        if (!fitsKeptPayReturnBound(kept) || !hasKeptPayReturnRoom(counts, kept.orderNO))
            continue;
        ++counts[kept.orderNO];
        returns.append(kept);
    }
    return returns;
}

QList<KeptPayReturns::Return> KeptPayReturns::all()
{
    return read(BoundedFile::read(storePath(), kMaxFileBytes).value_or(QByteArray()));
}

bool KeptPayReturns::write(const QList<Return>& returns)
{
    if (returns.isEmpty())
        return QFile::remove(storePath()) || !QFile::exists(storePath());
    QJsonArray entries;
    for (const Return& kept : returns)
        entries.append(keptPayReturnEntry(kept));
    return AtomicFile::write(storePath(), QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

bool KeptPayReturns::keep(const QString& orderNO, const QUrl& url, const char** whyNot)
{
    const auto refuse = [whyNot](const char* why) {
        if (whyNot)
            *whyNot = why;
        return false;
    };
    // No payment app returns this much: kept, it would take the room of the returns that wait.
    if (!fitsKeptPayReturnBound({orderNO, url}))
        return refuse("longer than a return may be");
    QList<Return> returns = all();
    const KeptPayReturnCounts counts = countKeptPayReturns(returns);
    for (Return& kept : returns) {
        if (!isSame(kept.url, url))
            continue;
        // Kept before its order was known: it now counts as that order's, where the order has
        // room (without, it is still sent with the order's). Another order's return is never
        // moved over.
        if (kept.orderNO.isEmpty() && !orderNO.isEmpty() && hasKeptPayReturnRoom(counts, orderNO)) {
            kept.orderNO = orderNO;
            write(returns);
        }
        return true;
    }
    if (!hasKeptPayReturnRoom(counts, orderNO))
        return refuse(counts.contains(orderNO) ? "its kept returns are at their bound"
                                               : "the orders with kept returns are at their bound");
    returns.append({orderNO, url});
    return write(returns);
}

void KeptPayReturns::settle(const QUrl& url)
{
    QList<Return> returns = all();
    const qsizetype before = returns.size();
    returns.removeIf([&url](const Return& kept) { return isSame(kept.url, url); });
    if (returns.size() != before)
        write(returns);
}

QList<KeptPayReturns::Return> KeptPayReturns::mayPay(const QString& orderNO)
{
    QList<Return> returns = all();
    returns.removeIf([&orderNO](const Return& kept) { return !kept.orderNO.isEmpty() && kept.orderNO != orderNO; });
    return returns;
}

bool KeptPayReturns::awaits(const QString& orderNO)
{
    if (orderNO.isEmpty())
        return false;
    const QList<Return> returns = all();
    return std::any_of(
        returns.begin(), returns.end(), [&orderNO](const Return& kept) { return kept.orderNO == orderNO; });
}
