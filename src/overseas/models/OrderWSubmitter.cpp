/*
 * Freezes one overseas booking into a parameter map and sends it to the booking page of its site.
 * The constructor copies the values out of the records it is given and keeps only a guarded
 * pointer to the preview. submitOrder() turns the map into a query and starts the request;
 * parseReply() then sorts the answer into a booking, a refusal or an unknown outcome, and
 * requestFailed() takes a request that failed. The reference, the message and the refusal flag
 * carry the result to the OrderSubmitter methods.
 */
#include "overseas/models/OrderWSubmitter.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/Amount.h"
#include "core/foundation/DeviceExt.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/model/RequestFailure.h"
#include "overseas/models/CarInfoWModel.h"
#include "overseas/models/CreditCardInfo.h"
#include "overseas/models/CustomerInfo.h"
#include "overseas/models/DriverInfo.h"
#include "overseas/models/FlightInfo.h"
#include "overseas/models/NoteAndOtherCountries.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

#include <QStringList>

namespace
{

// A selected second or third driver, under the key's prefix.
void addDriver(QVariantMap& parms, const QString& prefix, const DriverInfo* driver)
{
    // A driver who was entered but not selected adds no keys. With the prefix "second" the keys
    // are "second_title", "second_first_name" and "second_last_name".
    if (!driver || !driver->selected())
        return;
    parms.insert(prefix + QStringLiteral("_title"), driver->title());
    parms.insert(prefix + QStringLiteral("_first_name"), driver->firstName());
    parms.insert(prefix + QStringLiteral("_last_name"), driver->lastName());
}

} // namespace

OrderWSubmitter::OrderWSubmitter(OrderPreviewWModel* preview, const FlightInfo* flightInfo, const DriverInfo* driver,
    const DriverInfo* secondDriver, const DriverInfo* thirdDriver, const CustomerInfo* customer,
    const CreditCardInfo* creditCard, const QVariantList& options, const NoteAndOtherCountries* noteAndCountries,
    QObject* parent)
    : MVTModel(parent)
    , m_orderPreviewWModel(preview)
    , m_optionAry(options)
{
    // A reference to the member, so each insert below lands in the frozen map itself.
    QVariantMap& p = m_parmDict;
    const std::shared_ptr<CarInfoWModel> car = preview ? preview->carInfo() : nullptr;
    m_site = preview ? preview->site() : QString();
    m_supplier = car ? CarInfoWModel::text(car->supplier()) : QString();
    // "tj" and "ha" have keys of their own; every other site books as "ct".
    const QString carSite = car ? CarInfoWModel::text(car->site()) : QString();
    // The keys follow the car's site, while m_site, taken from the preview, picks the page. Both
    // have to name the same site for a page to receive its own keys.
    const bool ha = carSite == QLatin1String("ha");
    const bool tj = carSite == QLatin1String("tj");

    p.insert(QStringLiteral("terms_of_service_accept"), QStringLiteral("on"));
    // Only "ha" books against the reference its preview was given.
    if (ha)
        p.insert(QStringLiteral("reference_no"), preview ? preview->orderId() : QString());
    if (!ha && !tj) {
        p.insert(QStringLiteral("car_id"), preview ? preview->ctCarId() : QString());
        p.insert(QStringLiteral("driver_is_middle_aged"), QStringLiteral("1"));
        p.insert(QStringLiteral("car_datetime"), preview ? preview->ctDatetime() : QString());
        p.insert(QStringLiteral("car_url"), preview ? preview->ctUrl() : QString());
    }
    if (preview) {
        p.insert(QStringLiteral("append_region"), preview->regionName());
        p.insert(QStringLiteral("append_pickup"), preview->pickupName());
        p.insert(QStringLiteral("append_dropoff"), preview->dropoffName());
        // Date and time are joined by one blank, and intent() hands out these joined texts as the
        // rent and return times.
        p.insert(QStringLiteral("append_from_date"), preview->fromDate() + QLatin1Char(' ') + preview->fromTime());
        p.insert(QStringLiteral("append_to_date"), preview->toDate() + QLatin1Char(' ') + preview->toTime());
        p.insert(QStringLiteral("append_clid"), QString::number(preview->clid()));
    }
    // Without a car these keys are left out altogether, and intent() then finds an empty car name.
    if (car) {
        p.insert(QStringLiteral("append_days"), QString::number(car->days()));
        // The totals as the step showed them; the engine books no car whose total is no price.
        p.insert(QStringLiteral("append_price"), Amount::read(car->price_rmb()).requestText());
        p.insert(QStringLiteral("append_price_usd"), Amount::read(car->price_dol()).requestText());
        p.insert(QStringLiteral("append_car_name"), CarInfoWModel::text(car->name()));
        p.insert(QStringLiteral("append_id"), QString::number(car->carId()));
    }
    if (customer) {
        p.insert(QStringLiteral("user_country"), customer->country().regionId());
        p.insert(QStringLiteral("user_city"), customer->city());
        p.insert(QStringLiteral("phone"), customer->phone());
        p.insert(QStringLiteral("email"), customer->email());
        // The contact's names go under "cn_" keys, because "first_name" and "last_name" belong to
        // the driver below.
        p.insert(QStringLiteral("cn_first_name"), customer->firstName());
        p.insert(QStringLiteral("cn_last_name"), customer->lastName());
    }
    // Only a null text leaves the key out; one that is empty but not null is still sent, as an
    // empty value.
    if (noteAndCountries && !noteAndCountries->note().isNull())
        p.insert(QStringLiteral("demand"), noteAndCountries->note());
    if (noteAndCountries && !noteAndCountries->countries().isNull())
        p.insert(QStringLiteral("go_other_region"), noteAndCountries->countries());
    if (creditCard) {
        if (!ha)
            p.insert(QStringLiteral("creditcard_type"), creditCard->creditcardtype());
        p.insert(QStringLiteral("name"), creditCard->cardholder());
        p.insert(QStringLiteral("card_no"), creditCard->cardNo());
        // The suffix 1 is the year and 0 the month, so the two must not be swapped.
        p.insert(QStringLiteral("expiry_1"), creditCard->expiryYearString());
        p.insert(QStringLiteral("expiry_0"), creditCard->expiryMonthString());
        p.insert(QStringLiteral("cvc"), creditCard->cvc());
        p.insert(QStringLiteral("bank_name"), creditCard->bankName());
    }
    if (driver) {
        p.insert(QStringLiteral("user_title"), driver->title());
        p.insert(QStringLiteral("first_name"), driver->firstName());
        p.insert(QStringLiteral("last_name"), driver->lastName());
        if (!driver->licence().isNull())
            p.insert(QStringLiteral("driver_license"), driver->licence());
    }
    p.insert(QStringLiteral("driver_age"), QStringLiteral("35"));
    addDriver(p, QStringLiteral("second"), secondDriver);
    addDriver(p, QStringLiteral("third"), thirdDriver);
    if (flightInfo && flightInfo->selected()) {
        p.insert(QStringLiteral("pickup_after_flight"), QStringLiteral("on"));
        p.insert(QStringLiteral("flight_no"), flightInfo->flightNo());
        p.insert(QStringLiteral("arrival_dt_0"), flightInfo->arriveDate().dateString());
        // "09:30" gives "09" and "30". A text that does not split into exactly two parts, such as
        // "0930", sends neither time key, though the flight number and date still go.
        const QStringList time = flightInfo->arriveTime().split(QLatin1Char(':'));
        if (time.size() == 2) {
            p.insert(QStringLiteral("arrival_dt_1_0"), time.at(0));
            p.insert(QStringLiteral("arrival_dt_1_1"), time.at(1));
        }
    }
    p.insert(QStringLiteral("append_terminal"), QStringLiteral("ios"));
    p.insert(QStringLiteral("append_mobile_imei"), DeviceExt::uniqueDeviceIdentifier());
    // An extra is named by the service; one named like a key of the booking must not replace
    // the card, a driver or the contact. Among the extras a later pair still wins.
    QVariantMap extras;
    for (const QVariant& option : options) {
        const QVariantMap pair = option.toMap();
        for (auto it = pair.constBegin(); it != pair.constEnd(); ++it)
            extras.insert(it.key(), DictionaryExt::valueText(it.value()));
    }
    // This has to stay the last step, since contains() protects just the keys already set. Extras
    // {"gps": 1} and then {"gps": 2} send gps=2, while an extra named "card_no" is dropped once a
    // credit card was given.
    for (auto it = extras.constBegin(); it != extras.constEnd(); ++it) {
        if (!p.contains(it.key()))
            p.insert(it.key(), it.value());
    }
}

QString OrderWSubmitter::loadCookie()
{
    return SignInRecord::loadCookie();
}

void OrderWSubmitter::submitOrder()
{
    // The result of a former call must not show through: parseReply() leaves the message alone
    // when the outcome is unknown.
    m_orderId.clear();
    m_message.clear();
    // The suffix turns the preview page into the one that books: "ha" gives
    // "/mobile/book_ha_act.php".
    const QString url = AppConfig::host(QStringLiteral("overseasSecure"))
        + OrderPreviewWModel::sitePage(m_site, QStringLiteral("_act"));
    // Held until its time-out is set: a started queue would send it at once.
    requestAssist()->stop();
    // mid(1) drops the first character of the query string, because the "&" placed here already
    // parts it from the default parameters.
    const QString param
        = RequestAssist::defaultURLParameter() + QLatin1Char('&') + DictionaryExt::queryString(m_parmDict).mid(1);
    // The result may be null, so the time-out is set only on a real request, while load() runs
    // either way.
    HttpRequest* request = SignInRecord::addRequest(*this, url, param, SignInRecord::HeaderRule::WhenNonEmpty);
    if (request)
        request->setTimeOutSeconds(kTimeOutSeconds);
    load();
}

int OrderWSubmitter::parseReply(const QByteArray& body)
{
    // Reset before any return, or an unknown outcome after a refusal would still be reported as
    // refused by submissionResult().
    m_refused = false;
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // The same key holds the booking's reference on success and the service's words on a refusal.
    const QString data = reply.text(QStringLiteral("data"));
    // Not the service's words (a gateway's page, a cut reply): the order may exist, so it is
    // looked up rather than told as failed. A booking taken without its reference is the
    // submission path's to look up.
    if (!reply.isObject() || !reply.hasSuccess()) {
        setOutcomeUnknown();
        return MVTResult::Failed;
    }
    if (!reply.succeeded()) {
        m_message = data;
        // The code returned is the general failure, so this flag alone tells a refusal apart and
        // makes submissionResult() answer Refused.
        m_refused = true;
        return MVTResult::Failed;
    }
    m_orderId = data;
    return MVTResult::Success;
}

SubmissionIntent OrderWSubmitter::intent() const
{
    // Reads the frozen parameters and not the preview, which may have changed or gone since. A key
    // that was not set reads as an empty text.
    const auto booked = [this](const char* key) { return m_parmDict.value(QString::fromLatin1(key)).toString(); };
    SubmissionIntent intent;
    intent.road = QStringLiteral("overseas");
    intent.car = booked("append_car_name");
    // Supplier and site are not among the booking's own keys, so they come from the members kept
    // at construction.
    intent.firm = m_supplier;
    intent.site = m_site;
    intent.rentTime = booked("append_from_date");
    intent.returnTime = booked("append_to_date");
    intent.contact = booked("phone");
    return intent;
}

void OrderWSubmitter::requestFailed(HttpRequest* request)
{
    // Flag and message are set before the base class takes over, so whoever it tells of the
    // failure finds this attempt's words and no earlier refusal.
    m_refused = false;
    m_message = RequestFailure::failed(this, networkFailureText()).text();
    MVTModel::requestFailed(request);
}
