#include "orders/models/KeptPayReturns.h"

#include "platform/base/AppPaths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/KeptFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace
{
const QString kKeptPayReturnsOrderKey = QStringLiteral("order");
const QString kKeptPayReturnsUrlKey = QStringLiteral("url");
// Twenty returns are a few kilobytes; a larger file is not ours.
constexpr qint64 kKeptPayReturnsMaxBytes = 256 * 1024;
const KeptFile kKeptPayReturnsFile{AppPaths::privatePath, QStringLiteral("PayReturns.json")};

bool isKeptPayReturn(const KeptPayReturns::Return& kept, const QUrl& url)
{
    return kept.url.toString(QUrl::FullyEncoded) == url.toString(QUrl::FullyEncoded);
}

QJsonObject keptPayReturnEntry(const KeptPayReturns::Return& kept)
{
    return QJsonObject{
        {kKeptPayReturnsOrderKey, kept.orderNO}, {kKeptPayReturnsUrlKey, kept.url.toString(QUrl::FullyEncoded)}};
}

// The most returns, each at its bound, with the list's brackets and commas fit in the file's
// bound: a later return can never make the file unreadable and so lose those kept before it.
bool fitsKeptPayReturnBound(const KeptPayReturns::Return& kept)
{
    constexpr qint64 listBytes = 2 + KeptPayReturns::kMaxReturns - 1;
    constexpr qint64 bound = (kKeptPayReturnsMaxBytes - listBytes) / KeptPayReturns::kMaxReturns;
    return QJsonDocument(keptPayReturnEntry(kept)).toJson(QJsonDocument::Compact).size() <= bound;
}
} // namespace

QString KeptPayReturns::storePath()
{
    return kKeptPayReturnsFile.path();
}

QList<KeptPayReturns::Return> KeptPayReturns::read(const QByteArray& bytes)
{
    QList<Return> returns;
    if (bytes.size() > kKeptPayReturnsMaxBytes)
        return returns;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    for (const QJsonValue& entry : document.array()) {
        const QJsonObject object = entry.toObject();
        const QJsonValue order = object.value(kKeptPayReturnsOrderKey);
        const QUrl url(object.value(kKeptPayReturnsUrlKey).toString(), QUrl::StrictMode);
        if (!order.isString() || !url.isValid() || url.isEmpty())
            continue;
        const Return kept{order.toString(), url};
        if (fitsKeptPayReturnBound(kept))
            returns.append(kept);
    }
    if (returns.size() > kMaxReturns)
        returns = returns.mid(returns.size() - kMaxReturns);
    return returns;
}

QList<KeptPayReturns::Return> KeptPayReturns::all()
{
    QFile file(storePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(file.read(kKeptPayReturnsMaxBytes + 1));
}

void KeptPayReturns::write(const QList<Return>& returns)
{
    if (returns.isEmpty()) {
        QFile::remove(storePath());
        return;
    }
    QJsonArray entries;
    for (const Return& kept : returns)
        entries.append(keptPayReturnEntry(kept));
    AtomicFile::write(storePath(), QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

void KeptPayReturns::keep(const QString& orderNO, const QUrl& url)
{
    // No payment app returns this much: it is still sent once, but kept it would take the room
    // of the returns that wait.
    if (!fitsKeptPayReturnBound({orderNO, url}))
        return;
    QList<Return> returns = all();
    for (Return& kept : returns) {
        if (!isKeptPayReturn(kept, url))
            continue;
        // Kept before its order was known: it now counts as that order's. Another order's
        // return is never moved over.
        if (kept.orderNO.isEmpty() && !orderNO.isEmpty()) {
            kept.orderNO = orderNO;
            write(returns);
        }
        return;
    }
    returns.append({orderNO, url});
    if (returns.size() > kMaxReturns)
        returns.removeFirst();
    write(returns);
}

void KeptPayReturns::settle(const QUrl& url)
{
    QList<Return> returns = all();
    const qsizetype before = returns.size();
    returns.removeIf([&url](const Return& kept) { return isKeptPayReturn(kept, url); });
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
