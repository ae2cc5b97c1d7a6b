#include "StandinServer.h"

#include "AccountService.h"
#include "ActivityService.h"
#include "AdvertisingService.h"
#include "BookingService.h"
#include "CarPictureService.h"
#include "CarSeriesPictureService.h"
#include "ChannelBookingService.h"
#include "ChauffeurCityService.h"
#include "ChauffeurOrderService.h"
#include "ChauffeurService.h"
#include "DataSpoiler.h"
#include "DomesticCityService.h"
#include "FeedbackService.h"
#include "GoogleMapService.h"
#include "HolidayService.h"
#include "MapTileService.h"
#include "NominatimService.h"
#include "OrderBook.h"
#include "OrderListService.h"
#include "OrderService.h"
#include "OsrmService.h"
#include "OtpService.h"
#include "OverpassService.h"
#include "OverseasBookingService.h"
#include "OverseasCarService.h"
#include "OverseasOrderService.h"
#include "OverseasRegionService.h"
#include "PartnerAppsService.h"
#include "PartnerCompanyService.h"
#include "PayService.h"
#include "PhoneRecordService.h"
#include "PriceSpoiler.h"
#include "PromotionRuleService.h"
#include "QuoteService.h"
#include "StandinSpoiler.h"
#include "StartupService.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace
{

// Copies what the handlers need, so that nothing refers to the HTTP server's request afterwards. A
// method without an enum name becomes "UNKNOWN". Of a header sent several times the map keeps the
// last value, which is why the cookie headers are counted separately.
StandinRequest detach(const QHttpServerRequest& request, const QTcpSocket* socket)
{
    StandinRequest result;
    const char* method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    result.method = QByteArray(method ? method : "Unknown").toUpper();
    result.path = request.url().path();
    result.rawQuery = request.url().query(QUrl::FullyEncoded);
    result.query = QUrlQuery(request.url());
    result.body = request.body();
    for (const auto& [name, value] : request.headers()) {
        result.headers.insert(name.toLower(), value);
        if (name.toLower() == "cookie")
            ++result.cookieHeaders;
    }
    // The TLS server hands out QSslSocket objects, so the socket's type tells the scheme. With its
    // local port, links in a reply lead back to the port the request came in on.
    const bool tls = qobject_cast<const QSslSocket*>(socket) != nullptr;
    result.baseUrl = QStringLiteral("%1://127.0.0.1:%2")
                         .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
                         .arg(socket->localPort());
    return result;
}

// Only the statuses listed here go out as themselves. Any other number is sent as 404, so a reply
// with a new status needs its own case first.
QByteArray statusLine(int status)
{
    switch (status) {
    case 200:
        return "HTTP/1.1 200 OK\r\n";
    case 302:
        return "HTTP/1.1 302 Found\r\n";
    case 400:
        return "HTTP/1.1 400 Bad Request\r\n";
    case 502:
        return "HTTP/1.1 502 Bad Gateway\r\n";
    default:
        return "HTTP/1.1 404 Not Found\r\n";
    }
}

} // namespace

// Members are initialised in the order the header declares them, not in the order written here.
// The configuration has to precede the services that take it, and m_quotes has to precede
// m_chauffeur and m_carPictures, which are given its market.
StandinServer::StandinServer(QObject* parent)
    : QAbstractHttpServer(parent)
    , m_startup(std::make_unique<StartupService>(m_config))
    , m_advertising(std::make_unique<AdvertisingService>())
    , m_activities(std::make_unique<ActivityService>())
    , m_domesticCities(std::make_unique<DomesticCityService>())
    , m_overseasRegions(std::make_unique<OverseasRegionService>())
    , m_overseasCars(std::make_unique<OverseasCarService>(m_config))
    , m_partnerCompanies(std::make_unique<PartnerCompanyService>())
    , m_orderBook(std::make_unique<OrderBook>())
    , m_promotionRules(std::make_unique<PromotionRuleService>())
    , m_carSeriesPictures(std::make_unique<CarSeriesPictureService>())
    , m_chauffeurCities(std::make_unique<ChauffeurCityService>())
    , m_holidays(std::make_unique<HolidayService>(m_config))
    , m_partnerApps(std::make_unique<PartnerAppsService>())
    , m_phoneRecords(std::make_unique<PhoneRecordService>())
    , m_quotes(std::make_unique<QuoteService>(m_config))
    , m_chauffeur(std::make_unique<ChauffeurService>(m_config, m_quotes->market()))
    , m_carPictures(std::make_unique<CarPictureService>(m_quotes->market()))
    , m_mapTiles(std::make_unique<MapTileService>())
    , m_nominatim(std::make_unique<NominatimService>())
    , m_osrm(std::make_unique<OsrmService>())
    , m_otp(std::make_unique<OtpService>())
    , m_overpass(std::make_unique<OverpassService>())
    , m_googleMaps(std::make_unique<GoogleMapService>())
    , m_accounts(std::make_unique<AccountService>(m_config))
    , m_feedback(std::make_unique<FeedbackService>(m_config))
{
    // The function looks m_accounts up when a request comes in, not now, so each call resolves the
    // session as the account service knows it at that moment. The booking and order services below
    // get the same function.
    m_orders = std::make_unique<OrderService>(
        *m_orderBook, [this](const StandinRequest& request) { return m_accounts->sessionMobile(request); });
    m_orderLists = std::make_unique<OrderListService>(
        *m_orderBook, [this](const StandinRequest& request) { return m_accounts->sessionMobile(request); });
    m_overseasOrders = std::make_unique<OverseasOrderService>();
    m_overseasBooking = std::make_unique<OverseasBookingService>(*m_overseasCars, *m_overseasOrders, m_config,
        [this](const StandinRequest& request) { return m_accounts->sessionMobile(request); });
    m_pay = std::make_unique<PayService>(*m_orderBook, m_config);
    m_booking = std::make_unique<BookingService>(m_quotes->market(), *m_orderBook, m_config,
        [this](const StandinRequest& request) { return m_accounts->sessionMobile(request); });
    m_channelBooking = std::make_unique<ChannelBookingService>(m_quotes->market(), *m_orderBook, m_config,
        [this](const StandinRequest& request) { return m_accounts->sessionMobile(request); });
    m_chauffeurOrders = std::make_unique<ChauffeurOrderService>(*m_chauffeur, *m_orderBook, m_config,
        [this](const StandinRequest& request) { return m_accounts->sessionMobile(request); });
    // Each call lets a service enter its paths in m_routes or m_patterns. The order matters in two
    // cases: a second entry for the same exact path replaces the first, and patterns are tried in
    // the order they were added.
    m_startup->registerRoutes(*this);
    m_advertising->registerRoutes(*this);
    m_activities->registerRoutes(*this);
    m_domesticCities->registerRoutes(*this);
    m_overseasRegions->registerRoutes(*this);
    m_overseasCars->registerRoutes(*this);
    m_partnerCompanies->registerRoutes(*this);
    m_orders->registerRoutes(*this);
    m_orderLists->registerRoutes(*this);
    m_overseasOrders->registerRoutes(*this);
    m_overseasBooking->registerRoutes(*this);
    m_pay->registerRoutes(*this);
    m_booking->registerRoutes(*this);
    m_channelBooking->registerRoutes(*this);
    m_chauffeurOrders->registerRoutes(*this);
    m_promotionRules->registerRoutes(*this);
    m_carSeriesPictures->registerRoutes(*this);
    m_chauffeurCities->registerRoutes(*this);
    m_holidays->registerRoutes(*this);
    m_partnerApps->registerRoutes(*this);
    m_phoneRecords->registerRoutes(*this);
    m_quotes->registerRoutes(*this);
    m_chauffeur->registerRoutes(*this);
    m_carPictures->registerRoutes(*this);
    m_mapTiles->registerRoutes(*this);
    m_nominatim->registerRoutes(*this);
    m_osrm->registerRoutes(*this);
    m_otp->registerRoutes(*this);
    m_overpass->registerRoutes(*this);
    m_googleMaps->registerRoutes(*this);
    m_accounts->registerRoutes(*this);
    m_feedback->registerRoutes(*this);
    m_startup->setFeedbackService(m_feedback.get());
    m_state.add(QStringLiteral("accounts"), *m_accounts);
    m_state.add(QStringLiteral("orders"), *m_orderBook);
    m_state.add(QStringLiteral("selfDriveOrderNumbers"), m_booking->orderNumbers());
    m_state.add(QStringLiteral("channelBookings"), *m_channelBooking);
    m_state.add(QStringLiteral("chauffeurOrderNumbers"), m_chauffeurOrders->orderNumbers());
    m_state.add(QStringLiteral("overseasOrders"), *m_overseasOrders);
    m_state.add(QStringLiteral("overseasBookings"), *m_overseasBooking);
    m_state.add(QStringLiteral("payments"), *m_pay);
    m_state.add(QStringLiteral("feedback"), *m_feedback);
    // The rules pages of the firms' discounts come from the market the quotes come from.
    m_promotionRules->setMarket(&m_quotes->market());
}

// Defaulted here, where the service headers are included: the class header only forward-declares
// these types, and a unique_ptr cannot delete an incomplete type.
StandinServer::~StandinServer() = default;

// A failed listen() leaves 0 in m_port, so baseUrl() gives a usable address only after a
// successful start.
quint16 StandinServer::start(quint16 port)
{
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QString StandinServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// The directory is a macro set by the build and joined to the file name at compile time, so the
// path is fixed in the binary.
QString StandinServer::certificatePath()
{
    return QStringLiteral(MOVANTA_STANDIN_CERT_DIR "/test-cert.pem");
}

quint16 StandinServer::startTls(quint16 port)
{
    QFile certificate(certificatePath());
    QFile key(QStringLiteral(MOVANTA_STANDIN_CERT_DIR "/test-key.pem"));
    // Both files must open before a server is created; otherwise m_tlsPort keeps its former value
    // and the caller gets 0.
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return 0;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certificate.readAll(), QSsl::Pem));
    // The key is read as RSA in PEM form; a key of another algorithm would load as a null key.
    tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem));
    // Clients are not asked for a certificate of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto* server = new QSslServer(this);
    server->setSslConfiguration(tls);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        delete server;
        return 0;
    }
    // Binding sends the server's connections to handleRequest() and adds it to servers(), which is
    // how goDown() reaches the TLS port as well.
    bind(server);
    m_tlsPort = server->serverPort();
    return m_tlsPort;
}

// A call while already down is ignored and does not extend the wait: after goDown(5000), a
// goDown(1000) one second later changes nothing, and the ports return at five seconds.
void StandinServer::goDown(int downMs)
{
    if (m_down)
        return;
    m_down = true;
    QList<std::pair<QPointer<QTcpServer>, quint16>> closed;
    for (QTcpServer* server : servers()) {
        // The port is noted before close(), because a closed server reports port 0. The QPointer
        // lets the timer skip a server deleted in the meantime.
        closed.append({server, server->serverPort()});
        server->close();
    }
    QTimer::singleShot(downMs, this, [this, closed] {
        // A port that cannot be taken again only gives a warning; the other one is still tried,
        // and m_down is cleared either way.
        for (const auto& [server, port] : closed) {
            if (server && !server->listen(QHostAddress::LocalHost, port))
                qWarning("stand-in: port %u could not be taken again", unsigned(port));
        }
        m_down = false;
    });
}

QString StandinServer::tlsBaseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_tlsPort);
}

// The path doubles as the route's name, so both tests of a switch ask the same thing here. With no
// fixed refusal stored, handleRequest() builds one from refusalKey.
void StandinServer::route(const QString& path, const QString& refusalKey, Handler handler)
{
    m_routes.insert(path, Route{refusalKey, std::move(handler), std::nullopt, path, QRegularExpression()});
}

// The stored refusal takes precedence in handleRequest(), so the empty refusalKey is not used.
void StandinServer::routeRefusingWith(const QString& path, const StandinReply& refusal, Handler handler)
{
    m_routes.insert(path, Route{QString(), std::move(handler), refusal, path, QRegularExpression()});
}

void StandinServer::routeMatching(
    const QString& name, const QRegularExpression& pattern, const StandinReply& refusal, Handler handler)
{
    m_patterns.append(Route{QString(), std::move(handler), refusal, name, pattern});
}

// An exact path beats any pattern, and among patterns the first match wins. match() also finds a
// pattern inside a longer path, so patterns need their own anchors. The pointer leads into the
// containers and must not be kept across a later registration.
const StandinServer::Route* StandinServer::routeFor(const QString& path) const
{
    const auto found = m_routes.constFind(path);
    if (found != m_routes.constEnd())
        return &*found;
    for (const Route& candidate : m_patterns) {
        if (candidate.pattern.match(path).hasMatch())
            return &candidate;
    }
    return nullptr;
}

bool StandinServer::handleRequest(const QHttpServerRequest& httpRequest, QTcpSocket* socket)
{
    const StandinRequest request = detach(httpRequest, socket);
    // Controls are answered before any switch is looked at and without delay, so a test can still
    // change the configuration while the routes are failing. They are committed too, since a
    // control such as "advance" can change an order.
    if (request.path.startsWith(QLatin1String("/__standin/"))) {
        const StandinReply reply = control(request);
        m_state.commit();
        deliver(socket, reply, 0);
        return true;
    }
    const Route* found = routeFor(request.path);
    StandinReply reply;
    QString outcome;
    // The first branch that applies decides: a path set both to fail and to refuse is dropped.
    // Only the last branch calls the handler, so a failed, redirected or refused request changes
    // nothing in the services. Each switch is asked for the path as sent and for the route's name,
    // which lets one name cover all paths of a pattern.
    if (!found) {
        outcome = QStringLiteral("missing");
        reply = StandinReply::notFound();
    } else if (m_config.fails(request.path) || m_config.fails(found->name)) {
        outcome = QStringLiteral("failed");
        reply = StandinReply::dropped();
    } else if (m_config.redirects(request.path) || m_config.redirects(found->name)) {
        outcome = QStringLiteral("redirected");
        reply = redirection(request);
    } else if (m_config.refuses(request.path) || m_config.refuses(found->name)) {
        outcome = QStringLiteral("refused");
        // A route's own refusal goes out as it is; otherwise the text, "server busy, please try
        // again later", is put under the route's refusalKey.
        reply = found->refusal ? *found->refusal
                               : StandinReply::refusal(found->refusalKey, QStringLiteral("服务器繁忙，请稍后再试"));
    } else if (m_config.refusesBlank(request.path) || m_config.refusesBlank(found->name)) {
        outcome = QStringLiteral("refused, blank");
        // A refusal without any message, for clients that have to cope with a missing text.
        reply = StandinReply::json({{QStringLiteral("success"), false}});
    } else {
        outcome = QStringLiteral("served");
        // The handler's effects, such as a booked order, take place here; everything below changes
        // only the reply.
        reply = found->handler(request);
        // This has to come before success is written as text: for the order paths the spoiler
        // reads "success" as a boolean and would leave a reply with "true" in quotes alone.
        StandinSpoiler::spoil(m_config, request.path, reply);
        if (m_config.spoilsPrice(request.path) || m_config.spoilsPrice(found->name)) {
            PriceSpoiler::spoil(request.path, reply, m_config.spoilWith(), m_config.spoilKeys());
            outcome += QStringLiteral(", price spoiled");
        }
        if (m_config.spoilsData(request.path) || m_config.spoilsData(found->name)) {
            DataSpoiler::spoil(reply, m_config.spoilDataWith());
            outcome += QStringLiteral(", data spoiled");
        }
        // The rewriting is the last operand, so it runs only for a listed path, and the outcome
        // mentions it only if there was a value to rewrite.
        if ((m_config.writesSuccessAsText(request.path) || m_config.writesSuccessAsText(found->name))
            && writeSuccessAsText(reply))
            outcome += QStringLiteral(", success as text");
        // Comes last, since it may replace or cut the reply the steps above have prepared.
        loseAnswer(request.path, found->name, reply, outcome);
    }
    // Kept before it is answered: a stand-in stopped after answering has kept what it said.
    m_state.commit();
    // The logged wait is the one used for delivery: 200 ms configured and 300 ms from the reply
    // make 500. It is read after loseAnswer(), so a stall is included.
    m_log.append(request, outcome, m_config.delayMs() + reply.delayMs);
    deliver(socket, reply, m_config.delayMs() + reply.delayMs);
    // True tells the base class that the request is taken care of, although the reply is written
    // later.
    return true;
}

// The handler has already run, so its effects stand while the client cannot tell from the answer.
// The first listed switch wins, and it overwrites the outcome, including notes such as "price
// spoiled".
void StandinServer::loseAnswer(const QString& path, const QString& name, StandinReply& reply, QString& outcome) const
{
    // Takes a pointer to one of the configuration's tests, so that each switch is asked for both
    // the path and the route's name.
    const auto listed = [&](bool (StandinConfig::*test)(const QString&) const) {
        return (m_config.*test)(path) || (m_config.*test)(name);
    };
    if (listed(&StandinConfig::dropsAfter)) {
        outcome = QStringLiteral("served, dropped");
        // The new reply has no delay of its own, so only the configured one remains before the
        // connection is dropped.
        reply = StandinReply::dropped();
    } else if (listed(&StandinConfig::garblesAfter)) {
        outcome = QStringLiteral("served, garbled");
        reply = StandinReply::html("<html><head><title>502 Bad Gateway</title></head>"
                                   "<body><h1>502 Bad Gateway</h1></body></html>");
        reply.status = 502;
    } else if (listed(&StandinConfig::stallsAfter)) {
        outcome = QStringLiteral("served, stalled");
        // Added to the handler's own wait: 100 ms and a stall of 5000 ms make 5100, on top of the
        // configured delay.
        reply.delayMs += m_config.stallMs();
    } else if (listed(&StandinConfig::cutsAfter)) {
        outcome = QStringLiteral("served, cut");
        // A body of 101 bytes keeps 50. deliver() takes Content-Length from the shortened body, so
        // the HTTP message is complete and only its content breaks off.
        reply.body.truncate(reply.body.size() / 2);
    } else if (listed(&StandinConfig::nullsDataAfter)) {
        outcome = QStringLiteral("served, data null");
        reply = StandinReply::jsonText(R"({"success":true,"data":null})");
    } else if (listed(&StandinConfig::padsAfter)) {
        outcome = QStringLiteral("served, padded");
        // Blanks after a JSON text are allowed, so the reply grows but still parses. qMax keeps
        // the count at 0 for a body that is already longer than the limit.
        reply.body.append(QByteArray(qMax<qsizetype>(0, StandinConfig::kPaddedReplyBytes - reply.body.size()), ' '));
    }
}

// A body that is not a JSON object yields an empty one, so success is undefined and the reply
// stays untouched.
bool StandinServer::writeSuccessAsText(StandinReply& reply)
{
    QJsonObject object = QJsonDocument::fromJson(reply.body).object();
    const QJsonValue success = object.value(QStringLiteral("success"));
    if (!success.isBool() && !success.isDouble())
        return false;
    // Services write success as a boolean or a number: true and 1 become "true", false and 0
    // become "false".
    const bool yes = success.isBool() ? success.toBool() : success.toDouble() != 0;
    object.insert(QStringLiteral("success"), yes ? QStringLiteral("true") : QStringLiteral("false"));
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return true;
}

StandinReply StandinServer::redirection(const StandinRequest& request) const
{
    // Without a configured host the target is the address the request came to, with the same
    // scheme and port.
    const QString host = m_config.redirectHost().isEmpty() ? request.baseUrl : m_config.redirectHost();
    QString target = host + request.path;
    // The query is appended as it was sent, so its percent-encoding survives: "a=%20b" stays
    // "a=%20b".
    if (!request.rawQuery.isEmpty())
        target += QLatin1Char('?') + request.rawQuery;
    StandinReply reply = StandinReply::html("<html><body>Moved</body></html>");
    reply.status = 302;
    reply.headers.append({"Location", target.toUtf8()});
    return reply;
}

// The base class calls this for a request that handleRequest() declines by returning false.
void StandinServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    deliver(socket, StandinReply::notFound(), 0);
}

StandinReply StandinServer::control(const StandinRequest& request)
{
    if (request.path == QLatin1String("/__standin/config")) {
        bool downOk = true;
        const QString down = request.queryValue(QStringLiteral("downMs"));
        // A missing downMs counts as 0 and leaves downOk true. "abc" clears downOk and "-5" fails
        // the range test; in both cases apply() is not called, so the configuration stays as it
        // was.
        const int downMs = down.isEmpty() ? 0 : down.toInt(&downOk);
        const QString error = !downOk || downMs < 0 ? QStringLiteral("downMs must be a whole number of milliseconds")
                                                    : m_config.apply(request.query);
        if (!error.isEmpty()) {
            StandinReply reply = StandinReply::refusal(QStringLiteral("message"), error);
            reply.status = 400;
            return reply;
        }
        // This answer goes out on the connection already open.
        if (downMs > 0)
            goDown(downMs);
        // Shows the configuration as it stands after the change, so a script can check what took
        // effect.
        return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("config"), m_config.toJson()}});
    }
    if (request.path == QLatin1String("/__standin/sms")) {
        const QJsonObject sms = m_accounts->waitingCode(request.queryValue(QStringLiteral("m")));
        if (sms.isEmpty())
            return StandinReply::refusal(QStringLiteral("message"), QStringLiteral("no code waits for that number"));
        return StandinReply::json(sms);
    }
    if (request.path == QLatin1String("/__standin/advance")) {
        const QString status = m_orderBook->advance(request.queryValue(QStringLiteral("sn")));
        if (status.isEmpty())
            return StandinReply::refusal(QStringLiteral("message"), QStringLiteral("no open order with that number"));
        return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("status"), status}});
    }
    if (request.path == QLatin1String("/__standin/requests")) {
        // Taken before the clearing, so "clear=1" still returns the entries it removes.
        const QJsonArray entries = m_log.toJson();
        if (request.queryValue(QStringLiteral("clear")) == QLatin1String("1"))
            m_log.clear();
        return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("requests"), entries}});
    }
    return StandinReply::notFound();
}

// The reply is copied into the timer's function, because the caller's own is gone by the time it
// runs.
void StandinServer::deliver(QTcpSocket* socket, const StandinReply& reply, int delayMs)
{
    // Always answered from the event loop, so that a dropped connection never pulls the
    // socket away under the HTTP server while it is still parsing.
    QTimer::singleShot(delayMs, this, [socket = QPointer<QTcpSocket>(socket), reply] {
        // The client may have closed the connection during the wait, and then the pointer is null.
        if (!socket)
            return;
        if (reply.drop) {
            // Closes at once without a status line or any other bytes.
            socket->abort();
            return;
        }
        QByteArray head = statusLine(reply.status);
        head += "Content-Type: " + reply.contentType + "\r\n";
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        // One reply for each connection: the client is told not to reuse it.
        head += "Connection: close\r\n\r\n";
        socket->write(head + reply.body);
        // Closes only after the bytes still waiting have been written, so the reply is not cut
        // short.
        socket->disconnectFromHost();
    });
}
