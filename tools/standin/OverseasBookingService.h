#pragma once

#include "StandinReply.h"

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QUrlQuery>

#include <functional>

class OverseasCarService;
class OverseasOrderService;
class StandinConfig;
class StandinServer;
struct StandinRequest;

// The overseas booking: the preview of a car a search offered ("/mobile/book_tj.php",
// "book_ha.php", "book_ct.php"; each site's extras, tips, terms and reference data; a new
// "reference_no" per "ha" preview) and the booking itself ("/mobile/book_*_act.php", on the TLS
// port only). A booking is checked as the supplier would (the site's keys, contact, first
// driver, a Luhn-valid unexpired card with a three-digit code), then joins the overseas orders
// under the device that made it and the signed-in account. The card is checked, never kept.
class OverseasBookingService
{
public:
    // The card number the bank turns down, for the road of a refused booking.
    static inline const QString kDeclinedCard = QStringLiteral("4000000000000002");

    OverseasBookingService(const OverseasCarService& cars, OverseasOrderService& orders, const StandinConfig& config,
        std::function<QString(const StandinRequest&)> sessionOf);

    void registerRoutes(StandinServer& server);

    // The references handed out and the counters that number references and orders, for a
    // restarted stand-in.
    QJsonObject saved() const;
    void restore(const QJsonObject& state);

private:
    // "tj", "ha" or "ct" (every other site books as "ct").
    static QString pageSite(const QString& site);
    static QString pageSiteOf(const StandinRequest& request);

    StandinReply preview(const StandinRequest& request);
    StandinReply book(const StandinRequest& request);
    // The first thing a supplier would turn the booking down for, or nothing.
    QString problemOf(const StandinRequest& request, const QJsonObject& car) const;

    const OverseasCarService& m_cars;
    OverseasOrderService& m_orders;
    const StandinConfig& m_config;
    std::function<QString(const StandinRequest&)> m_sessionOf;
    QSet<QString> m_references;
    int m_nextReference = 1;
    int m_nextOrder = 1;
};
