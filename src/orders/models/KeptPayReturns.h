#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// The payment app's returns that the pay service has not yet verified, kept on disk (readable by
// the user alone: a return proves a payment) until the service has said paid or not paid. A
// return whose verification was lost may stand for money taken: it is sent again, and the order
// is not offered for payment while one of its returns waits.
class KeptPayReturns
{
public:
    struct Return {
        // The order being paid when the payment app returned; empty for a return that started
        // the application, whose order only the service knows.
        QString orderNO;
        QUrl url;
    };
    // Enough for every return one order meets. Any program may open returns into the app, and
    // each is kept under the order being paid (or under none): so the bound is per order, and
    // what was kept first stays. A later return past it is still verified, not kept.
    static constexpr int kMaxReturns = 20;
    // The orders (those of no known order counting as one) whose returns wait at once; a return
    // of one more order is still verified, not kept.
    static constexpr int kMaxOrders = 20;
    // A return, as its entry in the file, longer than any payment app's.
    static constexpr qsizetype kMaxReturnBytes = 13 * 1024;
    // Every order's room full of the longest returns, with the list's brackets and commas: a
    // larger file is not ours.
    static constexpr qint64 kMaxFileBytes = 2 + qint64{kMaxOrders} * kMaxReturns * (kMaxReturnBytes + 1);

    static QString storePath();
    // Whether two returns are the same return: the same text, as sent.
    static bool isSame(const QUrl& a, const QUrl& b);

    // Kept before it is sent; the same return again stays one. Whether it is kept: one past its
    // order's bound, or longer than a return may be, is not, and whyNot then says why.
    static bool keep(const QString& orderNO, const QUrl& url, const char** whyNot = nullptr);
    // Says in the log that a return was not kept, once its verification has ended: whether it
    // then reached the service or provably did not.
    static void logUnkept(const QString& orderNO, const char* why, bool sent);
    // The service has answered for it, either way.
    static void settle(const QUrl& url);
    static QList<Return> all();
    // The returns that may pay the order: its own, and those of no known order.
    static QList<Return> mayPay(const QString& orderNO);
    // Whether one of the order's own returns waits for the service's word.
    static bool awaits(const QString& orderNO);

    // The file's bytes read: entries of another shape, too long to be kept, or past the bounds
    // (the later ones) are dropped.
    static QList<Return> read(const QByteArray& bytes);

private:
    static bool write(const QList<Return>& returns);
};
