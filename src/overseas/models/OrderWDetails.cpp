/*
 * Fetches one booked overseas order by its reference and turns the reply into the records its
 * readers ask for. loading() takes the site from the preview record and hands it to
 * orderLoading(), which picks the page and starts the request. parseReply() judges the answer and
 * passes a good one to parseFromObject(), which refills the flight, customer, driver, option and
 * payment records and builds a new preview. The site must be read before parseOptions() runs,
 * because it decides which keys hold the options. A refused reply changes only the success flag
 * and the message.
 */
#include "overseas/models/OrderWDetails.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "places/models/Region.h"
#include "platform/base/AppConfig.h"

namespace
{

// Texts of the order: a number as its text, "[LEK]" back into a line break, anything else "".
QString orderWDetailsText(const QVariantMap& map, const char* key)
{
    return DictionaryExt::unescapeStringForKey(map, QString::fromLatin1(key));
}

QVariantMap orderWDetailsObject(const QVariantMap& map, const char* key)
{
    return DictionaryExt::dictionaryForKey(map, QString::fromLatin1(key));
}

// A payment field as received when it is a text or a number; nothing else is an amount.
QVariant asReceived(const QVariantMap& map, const char* key)
{
    const QVariant value = DictionaryExt::objectNull2nilForKey(map, QString::fromLatin1(key));
    // The type is tested on the stored value, so a list or an object becomes an invalid QVariant.
    // That keeps an absent field apart from a real 0 or an empty text.
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::Double
            || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int
            || value.typeId() == QMetaType::Bool
        ? value
        : QVariant();
}

} // namespace

QString OrderWDetails::sitePage(const QString& site)
{
    // The comparison is case sensitive: "ha" gives "/mobile/order_details_ha.php", while "HA" or
    // an empty site falls to "ct".
    const QString code = site == QLatin1String("tj") || site == QLatin1String("ha") ? site : QStringLiteral("ct");
    return QStringLiteral("/mobile/order_details_") + code + QStringLiteral(".php");
}

OrderWDetails::OrderWDetails(const QString& referenceNum, std::shared_ptr<OrderPreviewWModel> previewWModel,
    MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
    , m_referenceNum(referenceNum)
    , m_previewWModel(std::move(previewWModel))
{
    setDelegate(delegate);
    // Until a reply is read the customer has no country, not the booking form's first choice.
    m_customerInfo.setCountry(Region());
}

void OrderWDetails::loading()
{
    // Without a preview record the site is empty, which sitePage() maps to the "ct" page.
    orderLoading(m_previewWModel ? m_previewWModel->site() : QString());
}

void OrderWDetails::orderLoading(const QString& site)
{
    if (m_referenceNum.isEmpty()) {
        response(MVTResult::Failed);
        return;
    }
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), AppConfig::host(QStringLiteral("overseasSecure")) + sitePage(site));
    // Encoded, so a reference holding "&", "#" or a blank stays one value.
    addUrlStringWithParam(url, QStringLiteral("reference_no=") + StringExt::encodeString(m_referenceNum));
    load();
}

int OrderWDetails::parseReply(const QByteArray& body)
{
    // Line breaks between tokens are layout; those inside texts come as "[LEK]".
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(body);
    // Taken back below when "data" is no object, so after parseReply() a true success() means the
    // records were filled from this reply.
    m_success = reply.succeeded();
    if (!m_success) {
        m_message = reply.refusalText(QStringLiteral("data"));
        return MVTResult::Refused;
    }
    // A success without an order object has nothing to show: the records stay as they were.
    if (!reply.dataIsMap()) {
        m_success = false;
        m_message = ReplyEnvelope::fallbackText();
        return MVTResult::Refused;
    }
    parseFromObject(reply.object());
    return MVTResult::Success;
}

void OrderWDetails::parseFromObject(const QVariantMap& reply)
{
    const QVariantMap data = orderWDetailsObject(reply, "data");
    m_statue = orderWDetailsText(data, "status_msg");
    m_statusreason = orderWDetailsText(data, "status_reason");
    m_totalPriceDol = DictionaryExt::floatForKey(data, QStringLiteral("base_price"));
    m_totalPriceRmb = Amount::read(data.value(QStringLiteral("base_price_rmb")));
    // This is the site the order itself names, which need not be the one orderLoading() was given.
    // The options are read by this one.
    m_site = orderWDetailsText(data, "site");

    parseOptions(data);

    m_customerName = orderWDetailsText(data, "first_name") + QLatin1Char(' ') + orderWDetailsText(data, "last_name");

    m_flightInfo = FlightInfo();
    const QString flightNo = orderWDetailsText(data, "flight_no");
    // "None" stands for an order without a flight, and its date and time are then not read at all.
    if (flightNo.isEmpty()) {
        m_flightInfo.setFlightNo(QStringLiteral("None"));
    } else {
        m_flightInfo.setFlightNo(flightNo);
        m_flightInfo.setArriveDate(HolidayDate(orderWDetailsText(data, "arrival_dt_0"), QString()));
        // Hour and minute come apart: "09" and "30" become "09:30", the form OrderWSubmitter
        // splits again at the colon.
        m_flightInfo.setArriveTime(
            orderWDetailsText(data, "arrival_dt_1_0") + QLatin1Char(':') + orderWDetailsText(data, "arrival_dt_1_1"));
    }

    // A fresh record drops the former reply's values, but it also starts with the form's default
    // country. The country is therefore set even when the reply names none, and it carries a name
    // only, no region id.
    m_customerInfo = CustomerInfo();
    Region country;
    country.setName(orderWDetailsText(data, "user_country"));
    m_customerInfo.setCountry(country);
    m_customerInfo.setCountryCode(orderWDetailsText(data, "country"));
    m_customerInfo.setCity(orderWDetailsText(data, "user_city"));
    m_customerInfo.setUserName(orderWDetailsText(data, "username"));
    m_customerInfo.setPhone(orderWDetailsText(data, "phone"));
    m_customerInfo.setEmail(orderWDetailsText(data, "email"));

    m_driverInfo = DriverInfo();
    m_driverInfo.setLicence(orderWDetailsText(data, "driver_license"));
    m_driverInfo.setTitle(orderWDetailsText(data, "title"));
    m_driverInfo.setLastName(orderWDetailsText(data, "last_name"));
    m_driverInfo.setFirstName(orderWDetailsText(data, "first_name"));

    m_noteAndOther
        = NoteAndOtherCountries(orderWDetailsText(data, "go_other_region"), orderWDetailsText(data, "remark"));

    // A new record instead of a refill, so anyone still holding the former preview sees it
    // unchanged. It gets the whole reply, as parseFromDict() reads keys beside "data" too.
    m_previewWModel = std::make_shared<OrderPreviewWModel>();
    m_previewWModel->parseFromDict(reply);

    // An absent field overwrites the former reply's value with an invalid QVariant, so nothing
    // stale is left here.
    m_paymentType = asReceived(data, "payment_type");
    m_isDeposit = asReceived(data, "deposit");
    m_isDeposit_rmb = asReceived(data, "deposit_rmb");
    m_isDeposit_currency = asReceived(data, "deposit_currency");
    m_isArrival_pay = asReceived(data, "arrival_pay");
    m_isArrival_pay_rmb = asReceived(data, "arrival_pay_rmb");
    m_isArrival_pay_currency = asReceived(data, "arrival_pay_currency");
}

void OrderWDetails::parseOptions(const QVariantMap& data)
{
    const bool tj = m_site == QLatin1String("tj");
    // Both are emptied for every site, since only "tj" fills m_extras and a site other than "tj"
    // and "ha" has no prepaid options.
    m_prepaidOptions.clear();
    m_extras.clear();
    if (tj) {
        // These are the prices by extra id, which the loop over "extras_arr" below looks up, so
        // they must be in place before it.
        m_extras = orderWDetailsObject(data, "extras");
        const QVariantMap insurance = orderWDetailsObject(data, "mianpeixian");
        if (!insurance.isEmpty()) {
            OrdetailOptions option;
            option.setName(DictionaryExt::stringForKey(insurance, QStringLiteral("name")));
            option.setPrice(DictionaryExt::floatForKey(insurance, QStringLiteral("total_price_rmb")));
            option.setCurrency(QStringLiteral("¥"));
            m_prepaidOptions.append(option);
        }
    } else if (m_site == QLatin1String("ha")) {
        // The cancellation comes first; without it the excess is not offered either.
        for (const char* key : {"quxiao", "zifu"}) {
            const QVariant entry = data.value(QString::fromLatin1(key));
            if (!DictionaryExt::isDictionary(entry))
                break;
            m_prepaidOptions.append(OrdetailOptions::fromCounterEntry(entry.toMap(), QStringLiteral("title")));
        }
    }

    m_localOptions.clear();
    // Used by the sites whose entries carry their own price; the "tj" branch reads "name" itself.
    const QString nameKey = m_site == QLatin1String("ha") ? QStringLiteral("title") : QStringLiteral("name");
    const QVariant list = data.value(QStringLiteral("extras_arr"));
    // Anything but a list counts as no extras and leaves the local options empty.
    const QVariantList elements = list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList();
    for (const QVariant& element : elements) {
        // Only objects name an option.
        if (!DictionaryExt::isDictionary(element))
            continue;
        const QVariantMap entry = element.toMap();
        if (!tj) {
            m_localOptions.append(OrdetailOptions::fromCounterEntry(entry, nameKey));
            continue;
        }
        OrdetailOptions option;
        option.setName(DictionaryExt::stringForKey(entry, QStringLiteral("name")));
        const QString id = DictionaryExt::stringForKey(entry, QStringLiteral("id"));
        // A "tj" entry holds no price of its own: id "7" with extras {"7": 30} gives 30. An entry
        // without an id is still listed, with the option's initial price.
        if (!id.isNull())
            option.setPrice(DictionaryExt::floatForKey(m_extras, id));
        m_localOptions.append(option);
    }
}

void OrderWDetails::parseCarInfo(const QVariantMap& dict, OrderPreviewWModel* preview)
{
    if (!preview)
        return;
    // The car is built anew, so fields outside the table below keep their initial values and
    // holders of the former car are not affected.
    auto car = std::make_shared<CarInfoWModel>();
    const struct {
        CarInfoWModel::TextField field;
        const char* key;
    } fields[] = {{CarInfoWModel::Name, "car_name"}, {CarInfoWModel::Doors, "car_door"},
        {CarInfoWModel::Model, "car_model"}, {CarInfoWModel::Transmission, "automatic"}, {CarInfoWModel::Seat, "seat"},
        {CarInfoWModel::TrunkB, "trunk_big"}, {CarInfoWModel::TrunkS, "trunk_small"}};
    for (const auto& f : fields)
        car->setTextField(f.field, DictionaryExt::objectSafeForKey(dict, QString::fromLatin1(f.key)));
    preview->setCarInfo(std::move(car));
}
