#pragma once

#include "RequestLog.h"
#include "StandinConfig.h"
#include "StandinReply.h"
#include "StandinRequest.h"
#include "StandinState.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <optional>

class AccountService;
class ActivityService;
class GoogleMapService;
class MapTileService;
class NominatimService;
class OsrmService;
class OtpService;
class OverpassService;
class AdvertisingService;
class BookingService;
class ChauffeurOrderService;
class ChannelBookingService;
class CarPictureService;
class CarSeriesPictureService;
class ChauffeurCityService;
class ChauffeurService;
class HolidayService;
class OrderBook;
class OrderListService;
class OrderService;
class OverseasBookingService;
class OverseasOrderService;
class PayService;
class OverseasCarService;
class OverseasRegionService;
class PartnerAppsService;
class PartnerCompanyService;
class PhoneRecordService;
class PromotionRuleService;
class QuoteService;
class DomesticCityService;
class FeedbackService;
class StartupService;

// The stand-in of every service host, on one loopback port. Each path is answered by
// the service class that registered it, after the switches of the configuration had
// their say (drop, refuse, delay), and every request of the app is logged. Paths under
// "/__standin/" are the controls of tests and scripts and are not logged. A second port
// serves the same routes and state over TLS.
class StandinServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Handler = std::function<StandinReply(const StandinRequest&)>;

    explicit StandinServer(QObject* parent = nullptr);
    ~StandinServer() override;

    // Listens on 127.0.0.1 only; port 0 takes a free one. Answers the port, 0 on failure.
    quint16 start(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const;
    // The same routes and state over TLS with the test certificate, on a second port (0 takes
    // a free one); answers the port, 0 on failure. The account service is reached here.
    quint16 startTls(quint16 port = 0);
    quint16 tlsPort() const { return m_tlsPort; }
    QString tlsBaseUrl() const;
    // The PEM file of the certificate the TLS port shows, for the app's trust setting.
    static QString certificatePath();
    // Both ports stop listening for downMs, then listen again on the same ports: every
    // connection tried meanwhile is refused, as a service that is down refuses it (a request
    // provably never sent). Connections already open are served. The "downMs" switch.
    void goDown(int downMs);
    bool isDown() const { return m_down; }

    StandinConfig& config() { return m_config; }
    QuoteService& quotes() { return *m_quotes; }
    AccountService& accounts() { return *m_accounts; }
    ChauffeurService& chauffeur() { return *m_chauffeur; }
    OverseasCarService& overseasCars() { return *m_overseasCars; }
    OverseasOrderService& overseasOrders() { return *m_overseasOrders; }
    FeedbackService& feedback() { return *m_feedback; }
    RequestLog& log() { return m_log; }
    OrderBook& orderBook() { return *m_orderBook; }
    // What it keeps across restarts once a file is opened (--state).
    StandinState& state() { return m_state; }

    // refusalKey names where the endpoint's clients read a refusal's text.
    void route(const QString& path, const QString& refusalKey, Handler handler);
    template <class Service>
    void route(const QString& path, const QString& refusalKey, const Service* service,
        StandinReply (Service::*handler)(const StandinRequest&) const)
    {
        route(path, refusalKey,
            [service, handler](const StandinRequest& request) { return (service->*handler)(request); });
    }
    // For protocols without a "success" envelope (the map services): a refusal answers with
    // the protocol's own reply of nothing found.
    void routeRefusingWith(const QString& path, const StandinReply& refusal, Handler handler);
    // Paths that carry values (tiles, route points), matched in the order given; the name is
    // what the fail and refuse switches take for all of them.
    void routeMatching(
        const QString& name, const QRegularExpression& pattern, const StandinReply& refusal, Handler handler);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        QString refusalKey;
        Handler handler;
        std::optional<StandinReply> refusal;
        QString name;
        QRegularExpression pattern;
    };
    const Route* routeFor(const QString& path) const;

    StandinReply control(const StandinRequest& request);
    // The handled request's answer lost as the switches say, for the paths named there.
    void loseAnswer(const QString& path, const QString& name, StandinReply& reply, QString& outcome) const;
    // The reply's "success" written as its text ("true", "false"); false when it has none to write.
    static bool writeSuccessAsText(StandinReply& reply);
    // The 302 of a path the redirectTo switch names.
    StandinReply redirection(const StandinRequest& request) const;
    void deliver(QTcpSocket* socket, const StandinReply& reply, int delayMs);

    StandinConfig m_config;
    RequestLog m_log;
    QHash<QString, Route> m_routes;
    QList<Route> m_patterns;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
    bool m_down = false;
    std::unique_ptr<StartupService> m_startup;
    std::unique_ptr<AdvertisingService> m_advertising;
    std::unique_ptr<ActivityService> m_activities;
    std::unique_ptr<DomesticCityService> m_domesticCities;
    std::unique_ptr<OverseasRegionService> m_overseasRegions;
    std::unique_ptr<OverseasCarService> m_overseasCars;
    std::unique_ptr<PartnerCompanyService> m_partnerCompanies;
    std::unique_ptr<OrderBook> m_orderBook;
    std::unique_ptr<OrderService> m_orders;
    std::unique_ptr<OrderListService> m_orderLists;
    std::unique_ptr<OverseasOrderService> m_overseasOrders;
    std::unique_ptr<OverseasBookingService> m_overseasBooking;
    std::unique_ptr<PayService> m_pay;
    std::unique_ptr<BookingService> m_booking;
    std::unique_ptr<ChannelBookingService> m_channelBooking;
    std::unique_ptr<PromotionRuleService> m_promotionRules;
    std::unique_ptr<CarSeriesPictureService> m_carSeriesPictures;
    std::unique_ptr<ChauffeurCityService> m_chauffeurCities;
    std::unique_ptr<HolidayService> m_holidays;
    std::unique_ptr<PartnerAppsService> m_partnerApps;
    std::unique_ptr<PhoneRecordService> m_phoneRecords;
    std::unique_ptr<QuoteService> m_quotes;
    std::unique_ptr<ChauffeurService> m_chauffeur;
    std::unique_ptr<ChauffeurOrderService> m_chauffeurOrders;
    std::unique_ptr<CarPictureService> m_carPictures;
    std::unique_ptr<MapTileService> m_mapTiles;
    std::unique_ptr<NominatimService> m_nominatim;
    std::unique_ptr<OsrmService> m_osrm;
    std::unique_ptr<OtpService> m_otp;
    std::unique_ptr<OverpassService> m_overpass;
    std::unique_ptr<GoogleMapService> m_googleMaps;
    std::unique_ptr<AccountService> m_accounts;
    std::unique_ptr<FeedbackService> m_feedback;
    // Last: it reads the services above, so it goes first.
    StandinState m_state;
};
