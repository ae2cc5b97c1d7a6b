#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

// Every order the stand-in knows: the accounts' orders (the demo account's self-drive and
// chauffeur orders of each service type, payable and not, one already cancelled; the bulk
// account's thousand orders in every status) and guest orders known by their device and
// telephone.
// Paying and cancelling change an order here, and its details show it.
class OrderBook
{
public:
    struct Order {
        QJsonObject data; // the details' "data", as first booked
        QString owner; // the account's mobile number; empty for a guest order
        QString device; // the "i" it was booked from
        QString telephone; // the "mp" it was booked under
        bool paid = false;
        bool cancelled = false;
        bool finished = false;
        // Booked here with real dates, which the details show as they are; the samples'
        // dates move along with today.
        bool datedAsBooked = false;
        // Where the service has moved it since (已确认, 已取车, 已完成); empty until then.
        QString stage;
        // Its place among the orders booked here, from 1 up; 0 for the samples. Numbers go by
        // kind, so only this says which of two orders is the newer.
        int booking = 0;
    };

    static inline const QString kSelfDriveOrder = QStringLiteral("131105100001");
    static inline const QString kChauffeurOrder = QStringLiteral("131106600002");
    static inline const QString kPayableChauffeurOrder = QStringLiteral("131107600003");
    static inline const QString kGuestOrder = QStringLiteral("131108100004");
    static inline const QString kFinishedOrder = QStringLiteral("131101100005");
    static inline const QString kOneWayOrder = QStringLiteral("131109100006");
    static inline const QString kDailyChauffeurOrder = QStringLiteral("131110400007");
    static inline const QString kWeddingOrder = QStringLiteral("131111700008");
    static inline const QString kAirportDropOffOrder = QStringLiteral("131112800009");
    static inline const QString kGuestDevice = QStringLiteral("STANDIN-GUEST-DEVICE");
    static inline const QString kGuestTelephone = QStringLiteral("13700137000");
    // The generated account with a long history, for long lists.
    static inline const QString kBulkMobile = QStringLiteral("13811112222");
    static constexpr int kBulkOrders = 1000;

    OrderBook();

    Order* find(const QString& sn);
    const Order* find(const QString& sn) const;
    // The lists below run oldest first: the samples by number, then the orders booked here in
    // the order they were booked.
    QStringList ordersOf(const QString& mobile) const;
    // The orders whose number or booking telephone is the text, guest orders included.
    QStringList ordersMatching(const QString& text) const;
    // The orders booked from the device.
    QStringList ordersFrom(const QString& device) const;
    // Moves the order one step on (待确认 → 已确认 → 已取车 → 已完成; a paid one reads 已支付
    // until its car is taken); a chauffeur order confirmed unpaid can then be paid online, its
    // whole total where it asked nothing online before. Its new status, or nothing when there
    // is no such order or it is cancelled or finished.
    QString advance(const QString& sn);
    // The status as the lists and details word it now.
    static QString status(const Order& order);
    // A new order under that number, the newest; an order without details is not kept.
    void add(const QString& sn, Order order);
    // Open to paying online now: it asks for it and is neither paid, cancelled nor finished.
    static bool isPayable(const Order& order);
    // The amount to pay online, the service's "op".
    static double onlineAmount(const Order& order);
    // The details as they stand: the status and the pay button follow payments and cancels.
    static QJsonObject details(const Order& order);

    // What a restarted stand-in must know again: every order booked or changed since the
    // samples were made, and how many were booked.
    QJsonObject saved() const;
    void restore(const QJsonObject& state);

private:
    static QJsonObject savedOrder(const Order& order);
    static Order restoredOrder(const QJsonObject& saved);
    static bool sameOrder(const Order& one, const Order& other);

    void book(const QString& sn, const Order& order);
    void bookBulkAccount(const QJsonObject& selfDrive, const QJsonObject& chauffeur);
    QStringList numbersWhere(const std::function<bool(const Order&)>& test) const;

    QHash<QString, Order> m_orders;
    // The samples as made, shared with m_orders until one changes.
    QHash<QString, Order> m_samples;
    int m_bookings = 0;
};
