/*
 * Checks chauffeur orders and books them, on the direct channels and on the booking platform. A
 * request's bracketed groups are split and tested first, then its quote id is priced again by the
 * market, so the price comes from the id and not from what the client claims. validate() and
 * submitDirect() share recheckedPrice(), which keeps the price announced for a daily hire equal to
 * the one booked. Both submit paths end in book(), which takes the next order number, fills the
 * order from the quote, the search behind it and the contact, and adds it to the order book.
 */
#include "ChauffeurOrderService.h"

#include "ChauffeurService.h"
#include "OrderBook.h"
#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include "platform/system/BeijingTime.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include <algorithm>

namespace
{
const QString kChauffeurOrderServiceFolder = QStringLiteral("/Interface/v120906/");
const QString kChauffeurOrderServiceText = QStringLiteral("text");
// Fields of a direct order's contact text: the form's eight contact values and ten more for
// a phone-confirmed supplier (source 3), fourteen for a direct supplier (source 2).
constexpr int kConfirmedFields = 18;
// submitDirect() demands exactly these counts before directPeople() reads the fields, which it
// partly does by fixed index. Changing a layout means changing both.
constexpr int kDirectFields = 14;

StandinReply chauffeurOrderServiceRefusal(const QString& text)
{
    return StandinReply::refusal(kChauffeurOrderServiceText, text);
}

// Hours from pick-up to drop-off, through midnight when the drop-off is not later.
std::optional<int> hoursOf(const QString& from, const QString& to)
{
    const QTime start = QTime::fromString(from, QStringLiteral("HH:mm"));
    const QTime end = QTime::fromString(to, QStringLiteral("HH:mm"));
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    // The difference is negative when the drop-off is earlier in the day. 22:00 to 01:30 gives
    // -1230 minutes, a day added makes 210, and rounding up makes 4 hours. Equal times count as a
    // full 24 hours.
    int minutes = start.secsTo(end) / 60;
    if (minutes <= 0)
        minutes += 24 * 60;
    return (minutes + 59) / 60;
}

// A day reads "from,to,remark,night", the last field 1 for a night away. A comma inside the remark
// makes a fifth field and fails the test. Callers run this before they index the fields of a day.
bool isDay(const QString& group)
{
    const QStringList fields = group.split(QLatin1Char(','));
    return fields.size() == 4 && hoursOf(fields.at(0), fields.at(1))
        && (fields.at(3) == QLatin1String("0") || fields.at(3) == QLatin1String("1"));
}

// A day of the plan; "dbs" only on a night away, since the order page reads its presence.
QJsonObject planOf(const QDate& date, const QString& remark, bool away)
{
    QJsonObject plan{{QStringLiteral("d"), QStringLiteral("%1月%2日").arg(date.month()).arg(date.day())},
        {QStringLiteral("rm"), remark}};
    if (away)
        plan.insert(QStringLiteral("dbs"), 1);
    return plan;
}

// Whatever is not "1", an empty value included, gives the female form; platformPeople() relies on
// this.
QString genderWord(const QString& sex)
{
    return sex == QLatin1String("1") ? QStringLiteral("先生") : QStringLiteral("女士");
}

// The order's people from the fields of a direct order's contact text. Source 3 names a payer
// and a passenger, head count and bags; source 2 one contact. The places of the e-mail, the
// note, the address, the flight and the name board follow the service type.
QJsonObject directPeople(const QString& type, int source, const QStringList& f)
{
    QJsonObject people;
    // An empty or absent field leaves its key out altogether, so the order does not carry blank
    // entries.
    const auto put = [&people, &f](const char* key, int field) {
        if (field < f.size() && !f.at(field).isEmpty())
            people.insert(QLatin1String(key), f.at(field));
    };
    // The fields read with at() below have no bounds check of their own; they rest on the field
    // count tested in submitDirect().
    if (source == 3) {
        put("prn", 0);
        put("prm", 2);
        put("urn", 3);
        put("urm", 5);
        put("pc", 6);
        put("lc", 7);
        people.insert(QStringLiteral("prg"), genderWord(f.at(1)));
        people.insert(QStringLiteral("urg"), genderWord(f.at(4)));
        put("ih", 11);
        put("isa", 12);
        put("em", 16);
        put("rem", 17);
        if (type == QLatin1String("6")) {
            put("da", 9);
            put("fn", 15);
            // The name board's text is taken over just when the field before it says "true";
            // otherwise it is dropped even if filled in.
            if (f.at(13) == QLatin1String("true"))
                put("pbc", 14);
        } else if (type == QLatin1String("7")) {
            put("pa", 8);
        }
        return people;
    }
    // The single contact is stored twice, as payer and as passenger, so that the order has the
    // same keys as one from source 3.
    for (const char* key : {"prn", "urn"})
        put(key, 0);
    for (const char* key : {"prm", "urm"})
        put(key, 2);
    for (const char* key : {"prg", "urg"})
        people.insert(QLatin1String(key), genderWord(f.at(1)));
    put("ih", 6);
    put("isa", 7);
    put("em", 9);
    put("rem", 10);
    if (type == QLatin1String("6")) {
        put("da", 4);
        put("fn", 8);
    } else {
        put("pa", 3);
    }
    return people;
}

// The order's people from a booking platform order's contact pairs.
QJsonObject platformPeople(const StandinRequest& request)
{
    const auto asked = [&request](const char* key) { return request.queryValue(QLatin1String(key)); };
    QJsonObject people;
    // Takes the order's key first and the request's key second, as the two sides name the same
    // value differently.
    const auto put = [&people, &asked](const char* key, const char* asKey) {
        if (!asked(asKey).isEmpty())
            people.insert(QLatin1String(key), asked(asKey));
    };
    for (const char* key : {"prn", "urn"})
        put(key, "rn");
    for (const char* key : {"prm", "urm"})
        put(key, "m");
    // A woman's contact goes without "g".
    for (const char* key : {"prg", "urg"})
        people.insert(QLatin1String(key), genderWord(asked("g")));
    put("em", "e");
    put("rem", "re");
    put("pa", "pa");
    put("da", "da");
    put("fn", "fn");
    put("ih", "it");
    return people;
}

StandinReply booked(const QString& sn)
{
    // The order number goes out as a JSON number. Its usual twelve digits are far below the 2^53
    // up to which a double holds whole numbers exactly.
    return StandinReply::json({{QStringLiteral("success"), true},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("i"), sn.toDouble()}}}});
}
} // namespace

// The market is taken from the quote service, so an id is priced here by the same tables that
// service uses. The session function may be empty; ownerOf() allows for that.
ChauffeurOrderService::ChauffeurOrderService(const ChauffeurService& quotes, OrderBook& book,
    const StandinConfig& config, std::function<QString(const StandinRequest&)> sessionOf)
    : m_quotes(quotes)
    , m_market(quotes.market())
    , m_book(book)
    , m_config(config)
    , m_sessionOf(std::move(sessionOf))
{
}

void ChauffeurOrderService::registerRoutes(StandinServer& server)
{
    server.route(kChauffeurOrderServiceFolder + QStringLiteral("DailyOrderValidate.php"), kChauffeurOrderServiceText,
        this, &ChauffeurOrderService::validate);
    const struct {
        const char* type;
        const char* name;
    } services[] = {{"4", "DailyOrderSubmit.php"}, {"6", "AirpickOrderSubmit.php"}, {"7", "AirdropOrderSubmit.php"}};
    for (const auto& service : services) {
        // Captured by value below, because this variable is gone after each turn of the loop while
        // the route's handler stays.
        const QString type = QString::fromLatin1(service.type);
        server.route(kChauffeurOrderServiceFolder + QString::fromLatin1(service.name), kChauffeurOrderServiceText,
            [this, type](const StandinRequest& request) { return submitDirect(type, request); });
    }
    server.route(QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php"), kChauffeurOrderServiceText,
        [this](const StandinRequest& request) { return submitPlatform(request); });
}

// Splits "[a],[b]" into "a" and "b"; "[]" gives one empty group. Returns nothing when the outer
// brackets are missing or a bracket is left inside a group, as in "[a][b]", so typed text
// containing brackets is refused too.
std::optional<QStringList> ChauffeurOrderService::groupsOf(const QString& text)
{
    if (text.size() < 2 || !text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')))
        return std::nullopt;
    const QStringList groups = text.mid(1, text.size() - 2).split(QStringLiteral("],["));
    for (const QString& group : groups) {
        if (group.contains(QLatin1Char('[')) || group.contains(QLatin1Char(']')))
            return std::nullopt;
    }
    return groups;
}

// Each day must have passed isDay(), since its fields are read by index. The configured price rise
// is not included; both callers add it.
int ChauffeurOrderService::recheckedPrice(const ChauffeurMarket::Quote& quote, const QStringList& days)
{
    const int dailyHours = quote.hoursPerDay();
    int price = quote.price;
    for (const QString& day : days) {
        const QStringList fields = day.split(QLatin1Char(','));
        // Overtime is counted day by day, and a short day neither lowers the price nor offsets a
        // long one. With 8 hours a day included, 09:00 to 19:30 counts as 11 hours and adds three
        // times the extra hour's price.
        price += std::max(0, hoursOf(fields.at(0), fields.at(1)).value_or(0) - dailyHours) * quote.extraHour;
        if (fields.at(3) == QLatin1String("1"))
            price += kNightFee;
    }
    return price;
}

StandinReply ChauffeurOrderService::validate(const StandinRequest& request) const
{
    const auto groups = groupsOf(request.queryValue(QStringLiteral("o")));
    // Two leading groups come before the days, so three is the least that holds a day.
    if (!groups || groups->size() < 3)
        return chauffeurOrderServiceRefusal(QStringLiteral("行程格式有误"));
    const QStringList days = groups->mid(2);
    if (!std::all_of(days.cbegin(), days.cend(), isDay))
        return chauffeurOrderServiceRefusal(QStringLiteral("行程格式有误"));
    // The number of day groups is the length of the hire, so the id is priced for as many days as
    // were sent.
    const auto named = m_market.quoteNamed(request.queryValue(QStringLiteral("i")), static_cast<int>(days.size()));
    if (!named || named->trip.type != QLatin1String("4"))
        return chauffeurOrderServiceRefusal(QStringLiteral("报价已失效，请重新搜索"));
    // "op" the price the list showed for the id, "np" what an order of these days books.
    return StandinReply::json({{QStringLiteral("success"), true},
        {QStringLiteral("result"),
            QJsonObject{{QStringLiteral("op"), named->quote.price},
                {QStringLiteral("np"), recheckedPrice(named->quote, days) + m_config.priceRise()}}}});
}

std::optional<QString> ChauffeurOrderService::ownerOf(const StandinRequest& request) const
{
    // A request without a cookie is let through as a guest without asking for a session. With a
    // cookie, a null answer from the session function, or no such function, gives nothing, and the
    // submit methods then ask for a login.
    if (request.header("cookie").isEmpty())
        return QString(QLatin1String(""));
    const QString owner = m_sessionOf ? m_sessionOf(request) : QString();
    if (owner.isNull())
        return std::nullopt;
    return owner;
}

StandinReply ChauffeurOrderService::submitDirect(const QString& type, const StandinRequest& request)
{
    const auto owner = ownerOf(request);
    if (!owner)
        return chauffeurOrderServiceRefusal(QStringLiteral("请先登录"));
    const auto groups = groupsOf(request.queryValue(QStringLiteral("o")));
    // Stricter than validate(), which counts the two leading groups but does not look into them:
    // here the first must be filled and the second must be "0".
    if (!groups || groups->size() < 2 || groups->at(0).isEmpty() || groups->at(1) != QLatin1String("0"))
        return chauffeurOrderServiceRefusal(QStringLiteral("订单信息格式有误"));
    const QStringList days = groups->mid(2);
    const bool daily = type == QLatin1String("4");
    // A daily hire needs at least one day and an airport trip must have none. For the latter the
    // list is empty, so the all_of test passes by itself.
    if ((daily && days.isEmpty()) || (!daily && !days.isEmpty()) || !std::all_of(days.cbegin(), days.cend(), isDay))
        return chauffeurOrderServiceRefusal(QStringLiteral("行程信息有误"));
    const auto named = m_market.quoteNamed(request.queryValue(QStringLiteral("i")), static_cast<int>(days.size()));
    if (!named || named->trip.type != type)
        return chauffeurOrderServiceRefusal(QStringLiteral("报价已失效，请重新搜索"));
    const int source = request.queryValue(QStringLiteral("s")).toInt();
    // The source sent must be the supplier's own, since it selects the contact layout below.
    // Platform quotes have source 4 and are turned away here; they go through submitPlatform().
    if (source != named->quote.supplier->source || (source != 2 && source != 3))
        return chauffeurOrderServiceRefusal(QStringLiteral("该报价不支持直接预订"));
    const auto contact = groupsOf(request.queryValue(QStringLiteral("ui")));
    // The contact must be exactly one group. An extra comma in a typed value changes the field
    // count, so the order is refused rather than stored with shifted fields.
    const QStringList fields = contact && contact->size() == 1 ? contact->at(0).split(QLatin1Char(',')) : QStringList();
    if (fields.size() != (source == 3 ? kConfirmedFields : kDirectFields))
        return chauffeurOrderServiceRefusal(QStringLiteral("联系人信息格式有误"));
    if (fields.at(0).isEmpty() || fields.at(2).isEmpty())
        return chauffeurOrderServiceRefusal(QStringLiteral("请填写联系人姓名和手机号"));

    const QDate first
        = QDateTime::fromString(request.queryValue(QStringLiteral("t")), QStringLiteral("yyyy-MM-dd HH:mm")).date();
    QJsonArray plans;
    for (int i = 0; i < days.size(); ++i) {
        const QStringList day = days.at(i).split(QLatin1Char(','));
        // The third field is the day's remark and the fourth its night flag, the same flag
        // recheckedPrice() charges for.
        plans.append(planOf(first.addDays(i), day.at(2), day.at(3) == QLatin1String("1")));
    }
    // A daily hire books what its re-check answers as "np".
    const int price = (daily ? recheckedPrice(named->quote, days) : named->quote.price) + m_config.priceRise();
    return booked(book(type, source, *named, request, *owner, directPeople(type, source, fields), price, plans));
}

StandinReply ChauffeurOrderService::submitPlatform(const StandinRequest& request)
{
    const auto owner = ownerOf(request);
    if (!owner)
        return chauffeurOrderServiceRefusal(QStringLiteral("请先登录"));
    for (const char* key : {"rt", "ci", "pi", "ot", "p", "id", "uuc", "rn", "m"}) {
        // These are tested up front so that the reply can name the first parameter missing. The
        // airport and district ids are not among them, as they depend on the type.
        if (request.queryValue(QString::fromLatin1(key)).isEmpty())
            return chauffeurOrderServiceRefusal(QStringLiteral("缺少参数%1").arg(QString::fromLatin1(key)));
    }
    const QString type = request.queryValue(QStringLiteral("ot"));
    if (!QStringList{QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}.contains(type))
        return chauffeurOrderServiceRefusal(QStringLiteral("不支持的业务类型"));
    // The quote's number names it, the order its days and an airport trip's ends; its car,
    // supplier and type must be the ones sent with it.
    const int days = std::max(1, request.queryValue(QStringLiteral("pds")).toInt());
    const bool pickUp = type == QLatin1String("6");
    // A pick-up goes from the airport in "pai" to the district in "ddi"; the other types pass
    // "dai" and "pdi".
    const auto named = m_market.quoteNamed(request.queryValue(QStringLiteral("id")), days,
        request.queryValue(pickUp ? QStringLiteral("pai") : QStringLiteral("dai")),
        request.queryValue(pickUp ? QStringLiteral("ddi") : QStringLiteral("pdi")));
    // The test for a found quote must stay first, because the later ones read through it.
    if (!named || named->quote.supplier->source != 4 || named->trip.type != type
        || QString::number(named->quote.car->model->carId) != request.queryValue(QStringLiteral("ci"))
        || QString::number(named->quote.supplier->id) != request.queryValue(QStringLiteral("pi")))
        return chauffeurOrderServiceRefusal(QStringLiteral("报价已失效，请重新搜索"));
    // The price shown is the one booked, or nothing is.
    const int price = named->quote.price + m_config.priceRise();
    // The rise is part of the comparison, so a price listed before the rise changed is refused
    // with the new amount. Text that is no whole number reads as 0.
    if (request.queryValue(QStringLiteral("p")).toInt() != price)
        return chauffeurOrderServiceRefusal(QStringLiteral("该报价已调整为%1元，请重新搜索").arg(price));
    const QDate first
        = QDateTime::fromString(request.queryValue(QStringLiteral("rt")), QStringLiteral("yyyy-MM-dd HH:mm")).date();
    QJsonArray plans;
    for (int i = 0; i < days; ++i) {
        const QString plan = request.queryValue(QStringLiteral("txt%1").arg(i));
        // A day without text is left out, yet later days keep their dates: with three days and no
        // "txt1", the plans carry the first and third dates.
        if (!plan.isEmpty())
            plans.append(planOf(first.addDays(i), plan, false));
    }
    return booked(book(type, 4, *named, request, *owner, platformPeople(request), price, plans));
}

// Expects a request its caller has fully checked, and a price that already contains the rise. It
// refuses nothing itself, so a number is used up and an order stored on each call.
QString ChauffeurOrderService::book(const QString& type, int source, const ChauffeurMarket::Named& named,
    const StandinRequest& request, const QString& owner, const QJsonObject& people, int price, const QJsonArray& plans)
{
    // The fixed prefix, the type and a counter padded to seven digits: type 4 and counter 1 give
    // 131540000001.
    const QString sn = QStringLiteral("1315%1%2").arg(type).arg(m_orderNumbers.next(), 7, 10, QLatin1Char('0'));
    const OrderBook::Order* sample = m_book.find(OrderBook::kChauffeurOrder);
    // The id has a different parameter name on the two channels. If the answer lacks a part read
    // from it, that part becomes an empty object and the copying loops below skip its keys.
    const QJsonObject offer
        = m_quotes.offered(request.queryValue(source == 4 ? QStringLiteral("id") : QStringLiteral("i")));
    const QJsonObject offered = offer.value(QStringLiteral("q")).toObject();
    OrderBook::Order order;
    // Starts from the sample order when there is one, so keys not set below keep the sample's
    // values. The trip, people, car and cost objects are replaced whole.
    order.data = sample ? sample->data : QJsonObject();
    order.data.insert(QStringLiteral("sn"), sn);
    order.data.insert(QStringLiteral("otp"), type.toInt());
    order.data.insert(QStringLiteral("si"), source);
    order.data.insert(QStringLiteral("st"), QStringLiteral("待确认"));
    // Placed now, in Beijing time as the lists give it, whatever the machine's zone.
    order.data.insert(QStringLiteral("at"),
        BeijingTime::text(QDateTime::currentDateTimeUtc(), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The trip as its search named it: cities, district and airports; the places the
    // customer typed.
    const QString time = request.queryValue(source == 4 ? QStringLiteral("rt") : QStringLiteral("t"));
    QJsonObject trip;
    const QJsonObject searched = offer.value(QStringLiteral("li")).toObject();
    for (const char* key : {"pcn", "pdn", "pan", "dcn", "ddn", "dan"}) {
        if (searched.contains(QLatin1String(key)))
            trip.insert(QLatin1String(key), searched.value(QLatin1String(key)));
    }
    // The city is needed as the last resort of place() below, so it is filled from the priced
    // quote when the search did not give it.
    if (!trip.contains(QStringLiteral("pcn")))
        trip.insert(QStringLiteral("pcn"), named.trip.city->name);
    trip.insert(QStringLiteral("pd"), time.section(QLatin1Char(' '), 0, 0));
    trip.insert(QStringLiteral("pt"), time.section(QLatin1Char(' '), 1, 1));
    // An order without plans, such as a direct airport trip, counts as one day.
    const int days = std::max<int>(1, static_cast<int>(plans.size()));
    trip.insert(QStringLiteral("pds"), days);
    // Where the car is left and when, as booked: a direct daily hire's last day ends when it
    // says, any other trip after the hours offered for each day.
    const QDateTime start = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm"));
    const auto groups = groupsOf(request.queryValue(QStringLiteral("o")));
    // The drop-off time is the second field of the last day group. An order without day groups
    // leaves this empty, which selects the second way of finding the end.
    const QString lastDay = groups && groups->size() > 2 ? groups->last().section(QLatin1Char(','), 1, 1) : QString();
    const int hours = named.quote.hoursPerDay();
    // A three-day hire whose last day says 18:00 ends at 18:00 two days after the start. Without
    // such a time, a start at 09:00 with 8 hours a day ends at 17:00 on that same third day.
    const QDateTime end = QTime::fromString(lastDay, QStringLiteral("HH:mm")).isValid()
        ? QDateTime(start.date().addDays(days - 1), QTime::fromString(lastDay, QStringLiteral("HH:mm")))
        : start.addDays(days - 1).addSecs(hours * 3600);
    // If the start time could not be read and no end follows from it, both keys stay out of the
    // trip.
    if (end.isValid()) {
        trip.insert(QStringLiteral("dd"), end.toString(QStringLiteral("yyyy-MM-dd")));
        trip.insert(QStringLiteral("dt"), end.toString(QStringLiteral("HH:mm")));
    }
    // The list names each end by its airport, else the address typed, else the district, else
    // the city: a daily hire ends in the city it was booked in.
    const auto place
        = [&trip, &people](const char* airport, const char* address, const char* district, const char* city) {
              // The first name with something other than white space wins, and it is stored
              // untrimmed. The city of pick-up closes the list for both ends.
              for (const QString& name : {trip.value(QLatin1String(airport)).toString(),
                       people.value(QLatin1String(address)).toString(), trip.value(QLatin1String(district)).toString(),
                       trip.value(QLatin1String(city)).toString(), trip.value(QStringLiteral("pcn")).toString()}) {
                  if (!name.trimmed().isEmpty())
                      return QJsonObject{{QStringLiteral("n"), name}};
              }
              return QJsonObject();
          };
    // Must follow the filling of the trip's names above, since place() reads them from there.
    trip.insert(QStringLiteral("pi"), place("pan", "pa", "pdn", "pcn"));
    trip.insert(QStringLiteral("di"), place("dan", "da", "ddn", "dcn"));
    order.data.insert(QStringLiteral("li"), trip);
    order.data.insert(QStringLiteral("ui"), people);
    const QuoteMarket::CarModel& model = *named.quote.car->model;
    QJsonObject car{{QStringLiteral("bn"), model.brand}, {QStringLiteral("my"), model.brand},
        {QStringLiteral("cn"), model.name}, {QStringLiteral("cs"), QString::number(model.seats)},
        {QStringLiteral("cg"), model.grear}, {QStringLiteral("dc"), model.displacement},
        {QStringLiteral("cr"), named.quote.car->compartments}};
    order.data.insert(QStringLiteral("ci"), car);
    // The hours, distance, fees and what the price includes as offered.
    QJsonObject cost{{QStringLiteral("pn"), named.quote.supplier->name}, {QStringLiteral("tp"), price},
        {QStringLiteral("tr"), price}, {QStringLiteral("di"), plans}};
    // Copied just where the offer has them, because a missing key and a zero may read differently.
    for (const char* key : {"o", "e", "io", "idf", "ip", "irb", "pk", "in", "im", "dpp"}) {
        if (offered.contains(QLatin1String(key)))
            cost.insert(QLatin1String(key), offered.value(QLatin1String(key)));
    }
    // The list offers a daily hire's hours and distance for all its days; the order gives them
    // per day, as its page shows them.
    cost.insert(QStringLiteral("lh"), named.quote.hoursPerDay());
    cost.insert(QStringLiteral("tm"), named.quote.kilometresPerDay());
    order.data.insert(QStringLiteral("c"), cost);
    // Nothing is paid online before the supplier confirms: the whole price is still to pay.
    order.data.insert(QStringLiteral("cp"), false);
    order.data.insert(QStringLiteral("op"), 0);
    order.data.insert(QStringLiteral("sp"), price);
    order.owner = owner;
    order.device = request.queryValue(QStringLiteral("imei"));
    // The payer's telephone; both submit paths refuse an order without it, so it is filled here.
    order.telephone = people.value(QStringLiteral("prm")).toString();
    order.datedAsBooked = true;
    // Added last, once the data, the owner and the contact are complete.
    m_book.add(sn, order);
    return sn;
}
