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
    // Enough for every order a user pays; a flood of returns opened into the app by another
    // program pushes out the oldest, never the file's size.
    static constexpr int kMaxReturns = 20;

    static QString storePath();

    // Kept before it is sent; the same return again stays one. One too long for a twentieth of
    // the file is not kept, so that it never pushes out those kept before it.
    static void keep(const QString& orderNO, const QUrl& url);
    // The service has answered for it, either way.
    static void settle(const QUrl& url);
    static QList<Return> all();
    // The returns that may pay the order: its own, and those of no known order.
    static QList<Return> mayPay(const QString& orderNO);
    // Whether one of the order's own returns waits for the service's word.
    static bool awaits(const QString& orderNO);

    // The file's bytes read: entries of another shape, too long to be kept, or beyond the bound,
    // are dropped.
    static QList<Return> read(const QByteArray& bytes);

private:
    static void write(const QList<Return>& returns);
};
