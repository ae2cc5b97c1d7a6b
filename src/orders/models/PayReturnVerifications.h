#pragma once

#include "orders/models/KeptPayReturns.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>

class PayReturnVerification;

// Every verification of a payment app's return in flight in this process, whoever asked for it:
// the payment driver, an order page's check, the start's check of kept returns. A return is sent
// once while one is out, whoever asks for it again: the later asker hears the same answer. The
// driver's returns go a few at a time and the rest wait their turn; the kept returns a check
// awaits go at once. None is ever cancelled for another.
class PayReturnVerifications : public QObject
{
    Q_OBJECT
public:
    // Returns in turn sent at once; the rest wait. Below the connections the network opens to
    // one host, so none waits there on its time-out.
    static constexpr int kMaxVerifying = 4;
    // New returns waiting their turn: past it one is not verified now (its kept copy, if any,
    // still is, by the order's page or the next start), so a flood cannot fill the memory.
    static constexpr int kMaxWaiting = 1000;

    using Answered = std::function<void(PayReturnVerification* verification)>;
    // Whether a new verification waits its turn, or is sent now for someone waiting on it.
    enum class Turn { InTurn, Now };

    // The process's one; never null while the application lives.
    static PayReturnVerifications* shared();

    // The verification of that return under way or waiting its turn; null when none is.
    std::shared_ptr<PayReturnVerification> find(const QUrl& url) const;
    // The receiver hears the answer of that return's verification while it lives: the one out
    // already, else a new one (with why the return is not kept, or null when it is), sent in
    // its turn, or now (a waiting one too). A request that fails at once answers within this
    // call: the caller asks isAnswered() of what it gets.
    std::shared_ptr<PayReturnVerification> verify(const KeptPayReturns::Return& kept, QObject* receiver,
        Answered answered, Turn turn = Turn::InTurn, const char* unkept = nullptr);
    // No room for another return to wait its turn.
    bool isFull() const;
    bool isEmpty() const { return m_verifications.empty(); }
    // The returns under way that came while the order was paid.
    QList<KeptPayReturns::Return> verifyingFor(const QString& orderNO) const;

private:
    struct Entry {
        std::shared_ptr<PayReturnVerification> verification;
        bool inTurn = true;
    };

    explicit PayReturnVerifications(QObject* parent);

    // Where that return stands in the line; the line's length when it is not in it.
    std::size_t indexOf(const QUrl& url) const;
    void answered(PayReturnVerification* verification);
    void startWaiting();

    // In the order asked for: of those in turn the first kMaxVerifying are under way, the rest
    // wait; the others are under way.
    std::deque<Entry> m_verifications;
};
