/*
 * Fetches the detail of one self-drive quote and reads the reply into a held quote, its cost, its
 * day-by-day prices and its extra services. load() builds the query from the request conditions
 * and the held quote, then hands over to the base class. parseReply() checks the envelope, the
 * amounts and the rental days before it stores anything, and parseQuotation() then writes the rest
 * into the quote. A reply that fails a check goes through refuse(), which leaves the detail held
 * so far as it was. The indexed accessors read the stored day and service lists and accept an
 * index outside them.
 */
#include "selfdrive_search/models/OrderDetails.h"

#include "core/foundation/Amount.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/foundation/ValueText.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include <QStringList>

#include <optional>

namespace
{

// Sent when no company filter is set, when the quote's firm is not named in it, or when the firm's
// level there is empty.
const QString kDefaultLevel = QStringLiteral("10");

// A null string, not half a time, when either piece is missing: generateQueryString() tests
// isNull() to leave the pair out of the query.
QString joinTime(const QString& day, const QString& time)
{
    if (day.isEmpty() || time.isEmpty())
        return QString();
    return day + QLatin1Char(' ') + time;
}

// Percent-encoded piece by piece, so the commas between ids stay readable.
QString encodeList(const QString& list)
{
    // An empty list splits into one empty part and joins back to an empty text, so it needs no
    // case of its own.
    QStringList parts = list.split(QLatin1Char(','));
    for (QString& part : parts)
        part = StringExt::encodeString(part);
    return parts.join(QLatin1Char(','));
}

// An index outside the list, or an entry that is no dictionary, gives an empty map. QList::at()
// requires a valid index, so this check is what lets the accessors below take an index from their
// caller unchecked.
QVariantMap entryAt(const QVariantList& list, int index)
{
    if (index < 0 || index >= list.size())
        return QVariantMap();
    return list.at(index).toMap();
}

// Keeps the order of the dictionaries and drops other entries, so a position in the result can
// differ from the position in the reply. A value that is no list gives an empty result.
QVariantList dictionariesOf(const QVariant& value)
{
    QVariantList dictionaries;
    for (const QVariant& item : value.toList()) {
        // The type is tested because toMap() turns a text or a number into an empty map, which
        // would pass as a shop without an id or a fee of 0.
        if (item.typeId() == QMetaType::QVariantMap)
            dictionaries.append(item);
    }
    return dictionaries;
}

// The texts of the detail come through objectSafeForKey: "[LEK]" back to line feeds.
QString textFor(const QVariantMap& dictionary, const char* key)
{
    return DictionaryExt::unescapeStringForKey(dictionary, QString::fromLatin1(key));
}

std::shared_ptr<ShopInfo> storeFrom(const QVariantMap& store)
{
    auto shop = std::make_shared<ShopInfo>();
    shop->setShopID(textFor(store, "si"));
    shop->setName(textFor(store, "sn"));
    shop->setAddress(textFor(store, "sa"));
    shop->setPhone(textFor(store, "sp"));
    shop->setTimeOpen(textFor(store, "so"));
    shop->setTimeClose(textFor(store, "sc"));
    // The position is a nested dictionary in which x is the longitude and y the latitude.
    const QVariantMap position = DictionaryExt::objectSafeForKey(store, QStringLiteral("sm")).toMap();
    shop->setLongitude(DictionaryExt::doubleForKey(position, QStringLiteral("x")));
    shop->setLatitude(DictionaryExt::doubleForKey(position, QStringLiteral("y")));
    return shop;
}

// The stores of "ss" or "rss"; nothing when the key is missing (an empty list counts).
std::optional<QList<std::shared_ptr<ShopInfo>>> storesFor(const QVariantMap& data, const QString& key)
{
    const QVariant value = DictionaryExt::objectSafeForKey(data, key);
    // The caller must be able to tell "not sent" from "sent empty": the first keeps the shops the
    // quote holds, the second clears them.
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<std::shared_ptr<ShopInfo>> shops;
    for (const QVariant& store : dictionariesOf(value))
        shops.append(storeFrom(store.toMap()));
    return shops;
}

// Every amount of a detail, or nothing when one is there but unreadable: such a detail
// must not show "免费" or offer a booking at a wrong price. An amount that is absent or
// null is a fee not charged; a part of the price may take something off, the total and the
// pre-authorisation may not.
std::shared_ptr<CostInfo> costFrom(const QVariantMap& data)
{
    // Both lambdas below share this flag by reference. It can go from true to false but not back,
    // so one bad amount decides the outcome even though the reading runs on to the end.
    bool readable = true;
    const auto part = [&readable](const QVariantMap& from, const char* key) {
        const QVariant value = DictionaryExt::objectSafeForKey(from, QString::fromLatin1(key));
        // Tested before the read, so that a missing fee counts as a readable 0 and does not spoil
        // the whole detail.
        if (value.isNull())
            return SignedAmount(Amount::fromFen(0));
        const SignedAmount read = SignedAmount::read(value);
        readable = readable && read.isReadable();
        return read;
    };
    // Goes through part() and then also rejects a minus sign. Dropping the sign with magnitude()
    // is harmless because a negative value has already cleared the flag: -50 under "rp" rejects
    // the detail, while -50 under "tr" stays as a deduction.
    const auto amount = [&readable, &part](const QVariantMap& from, const char* key) {
        const SignedAmount read = part(from, key);
        readable = readable && !read.isNegative();
        return read.magnitude();
    };
    auto cost = std::make_shared<CostInfo>();
    cost->setTotal(amount(data, "rp"));
    cost->setTotalRent(part(data, "tr"));
    cost->setTotalInsurance(part(data, "ti"));
    cost->setTotalOTCost(part(data, "to"));
    cost->setTotalServiceCost(part(data, "ts"));
    cost->setTotalRentBack(part(data, "trb"));
    cost->setAuthorizedAmount(amount(data, "f"));
    cost->setUltraKilometerCost(part(data, "e"));
    cost->setOtCost(part(data, "o"));
    cost->setCarDoorDiliveryCost(part(data, "dec"));
    cost->setCarRecycleCost(part(data, "rec"));
    cost->setDifferentCityCost(part(data, "dcc"));
    cost->setDifferentShopCost(part(data, "dsc"));
    // A named fee without a price is listed at 0; one with an unreadable price rejects the detail
    // like the amounts above.
    for (const QVariant& item : dictionariesOf(DictionaryExt::objectSafeForKey(data, QStringLiteral("oc")))) {
        const QVariantMap other = item.toMap();
        cost->addOtherCost(std::make_shared<OtherCost>(textFor(other, "n"), part(other, "p")));
    }
    return readable ? cost : nullptr;
}

// Beyond any rental the services take; a day count past it is a reply gone wrong.
constexpr qint32 kLongestRentalDays = 3650;

} // namespace

OrderDetails::OrderDetails(QObject* parent)
    : MVTModel(parent)
{
    // A quote's detail: nothing of the user's goes or comes back.
    declarePublic();
}

// The request conditions are shared with the caller, so a later change to them shows in the next
// query; the quote goes through setQuotationInfo() instead.
OrderDetails::OrderDetails(const std::shared_ptr<SelfDriveRequestParam>& requestParam,
    const std::shared_ptr<SelfDriveQuotationInfo>& quotationInfo, QObject* parent)
    : MVTModel(parent)
    , m_requestParam(requestParam)
{
    declarePublic();
    setQuotationInfo(quotationInfo);
}

void OrderDetails::setQuotationInfo(const std::shared_ptr<SelfDriveQuotationInfo>& quote)
{
    // parseQuotation() writes the reply into the held quote, so the result of copyWithZone() is
    // kept here and not the caller's pointer. Null drops the quote, after which the query carries
    // ids of 0 and an empty SelfDriveId.
    m_quotationInfo = quote ? quote->copyWithZone() : nullptr;
}

void OrderDetails::load()
{
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("interface")) + QStringLiteral("/Interface/SelfDriveDetail.php"));
    // The address and query have to be registered before the base class's load(), which is given
    // neither.
    addUrlStringWithParam(url, generateQueryString());
    MVTModel::load();
}

QString OrderDetails::generateQueryString() const
{
    QStringList pairs;
    // The two numeric ids are formatted from integers and need no encoding.
    pairs << QStringLiteral("CompanyId=%1").arg(companyId());
    pairs << QStringLiteral("DiscountId=%1").arg(discountId());
    // Server texts and search conditions are encoded, so none of them can add a pair.
    pairs << QStringLiteral("SelfDriveId=") + StringExt::encodeString(selfDriveId());
    pairs << QStringLiteral("ReturnCityId=") + StringExt::encodeString(returnCityId());
    // isNull() matches what joinTime() gives for an incomplete time, so the pair is left out and
    // not sent empty.
    if (const QString rent = rentDate(); !rent.isNull())
        pairs << QStringLiteral("RentTime=") + StringExt::encodeString(rent);
    if (const QString back = returnDate(); !back.isNull())
        pairs << QStringLiteral("ReturnTime=") + StringExt::encodeString(back);
    pairs << QStringLiteral("Level=") + StringExt::encodeString(companyLevel());
    pairs << QStringLiteral("Cards=") + encodeList(cards());
    pairs << QStringLiteral("mapt=1");
    return pairs.join(QLatin1Char('&'));
}

QString OrderDetails::rentDate() const
{
    return m_requestParam ? joinTime(m_requestParam->rentDate(), m_requestParam->rentTime()) : QString();
}

QString OrderDetails::returnDate() const
{
    return m_requestParam ? joinTime(m_requestParam->returnDate(), m_requestParam->returnTime()) : QString();
}

QString OrderDetails::rentCityId() const
{
    return m_requestParam ? m_requestParam->rentCity().regionId() : QString();
}

QString OrderDetails::returnCityId() const
{
    return m_requestParam ? m_requestParam->returnCity().regionId() : QString();
}

QString OrderDetails::selfDriveId() const
{
    return m_quotationInfo ? m_quotationInfo->selfDriveID() : QString();
}

qint32 OrderDetails::companyId() const
{
    return m_quotationInfo ? m_quotationInfo->companyID() : 0;
}

qint32 OrderDetails::discountId() const
{
    return m_quotationInfo ? m_quotationInfo->discountID() : 0;
}

QString OrderDetails::cards() const
{
    // A missing request and a request without card ids are treated alike: both send the fixed pair
    // of ids.
    const QString ids = m_requestParam ? m_requestParam->obtainAllCardIdsParam() : QString();
    return ids.isEmpty() ? QStringLiteral("2,19") : ids;
}

// Looks up the level of the quote's firm in the filter text, laid out as key|level|key|level. With
// "Abc|20|Toponecn|30", a firm whose pinYin() is "ToponecnAPI" gets "30", and a firm not named
// there gets the default.
QString OrderDetails::companyLevel() const
{
    const QString param = m_requestParam ? m_requestParam->obtainCompaniesParam() : QString();
    const auto company = m_quotationInfo ? m_quotationInfo->companyInfo() : nullptr;
    if (param.isEmpty() || !company || company->pinYin().isEmpty())
        return kDefaultLevel;
    // Top1's quotes name the firm by its interface, the filter by the firm.
    QString name = company->pinYin();
    // Must happen before the comparison below, which is exact and would not match the interface
    // name with the filter's key.
    if (name == QLatin1String("ToponecnAPI"))
        name = QStringLiteral("Toponecn");
    // Keys and levels alternate; keys are compared whole, so no firm takes the level of
    // another whose key merely contains its name.
    const QStringList parts = param.split(QLatin1Char('|'));
    // Steps over pairs, and the bound requires a level behind the key: in "Abc|20|Xyz" the last
    // key has none and is not looked at.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The first matching key decides; an empty level there gives the default and the search
        // does not go on.
        if (parts.at(i) == name)
            return parts.at(i + 1).isEmpty() ? kDefaultLevel : parts.at(i + 1);
    }
    return kDefaultLevel;
}

QString OrderDetails::dateAtPriceDetailsIndex(int index) const
{
    return DictionaryExt::stringForKey(entryAt(m_priceDetails, index), QStringLiteral("ld"));
}

float OrderDetails::miliageAtPriceDetailsIndex(int index) const
{
    return DictionaryExt::floatForKey(entryAt(m_priceDetails, index), QStringLiteral("dl"));
}

SignedAmount OrderDetails::insuranceAtPriceDetailsIndex(int index) const
{
    return amountAtPriceDetailsIndex(index, QStringLiteral("din"));
}

SignedAmount OrderDetails::rentPriceAtPriceDetailsIndex(int index) const
{
    return amountAtPriceDetailsIndex(index, QStringLiteral("dr"));
}

// An amount that is there but unreadable is handed on as SignedAmount::read() gives it. The daily
// amounts are not checked in parseReply(), so a caller should ask isReadable() before showing one.
SignedAmount OrderDetails::amountAtPriceDetailsIndex(int index, const QString& key) const
{
    // A day that names no such charge has none.
    const QVariant value = objectAtPriceDetailsIndex(index, key);
    return value.isNull() ? SignedAmount(Amount::fromFen(0)) : SignedAmount::read(value);
}

QString OrderDetails::rentTypeAtPriceDetailsIndex(int index) const
{
    const QVariantMap entry = entryAt(m_priceDetails, index);
    // Tested separately because 0 is a type with its own label; a day without a type must not be
    // shown as that one.
    if (DictionaryExt::objectNull2nilForKey(entry, QStringLiteral("ldt")).isNull())
        return QString();
    switch (DictionaryExt::intForKey(entry, QStringLiteral("ldt"))) {
    case 0:
        return QStringLiteral("超时");
    case 1:
        return QStringLiteral("周中");
    case 2:
        return QStringLiteral("周末");
    case 3:
        return QStringLiteral("节假日");
    default:
        return QString();
    }
}

QVariant OrderDetails::objectAtPriceDetailsIndex(int index, const QString& key) const
{
    return DictionaryExt::objectNull2nilForKey(entryAt(m_priceDetails, index), key);
}

QVariant OrderDetails::idAtServicesIndex(int index) const
{
    return objectAtExtraServicesIndex(index, QStringLiteral("id"));
}

QVariant OrderDetails::nameAtServicesIndex(int index) const
{
    return objectAtExtraServicesIndex(index, QStringLiteral("name"));
}

QVariant OrderDetails::priceAtServicesIndex(int index) const
{
    return objectAtExtraServicesIndex(index, QStringLiteral("price"));
}

QVariant OrderDetails::introduceAtServicesIndex(int index) const
{
    return objectAtExtraServicesIndex(index, QStringLiteral("introduce"));
}

// Serves the four service accessors. The value is returned as a QVariant in the form the reply
// gave it, so conversion is left to the caller.
QVariant OrderDetails::objectAtExtraServicesIndex(int index, const QString& key) const
{
    return DictionaryExt::objectNull2nilForKey(entryAt(m_extraServices, index), key);
}

void OrderDetails::response(int code)
{
    // Stored before the base class runs, so that code reached from its response() already finds
    // the new result.
    setResultCode(code);
    MVTModel::response(code);
}

// Touches the flag and the text only: days, prices, services and quote from an earlier success
// stay readable, so success has to be checked before they are used.
void OrderDetails::refuse(const QString& message)
{
    m_success = false;
    m_message = message;
}

// The checks come first and the members are written after the last of them, so a refused reply
// cannot leave a mix of old and new detail.
int OrderDetails::parseReply(const QByteArray& body)
{
    // Raw line breaks inside texts stand for "[LEK]"; those between tokens are layout.
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(body);
    if (!reply.isObject()) {
        refuse(MVTSelfDriveModel::malformedReplyText());
        return MVTResult::Refused;
    }
    if (!reply.succeeded()) {
        const QVariant text = DictionaryExt::objectSafeForKey(reply.object(), QStringLiteral("data"));
        refuse(MVTSelfDriveModel::refusalText(text));
        return MVTResult::Refused;
    }
    // A success without a detail must not leave the quote at a total of 0 for booking.
    const QVariantMap data = reply.dataMap();
    if (data.isEmpty()) {
        refuse(MVTSelfDriveModel::malformedReplyText());
        return MVTResult::Refused;
    }
    // Read ahead of the assignments because a null cost, meaning an unreadable or wrongly negative
    // amount, refuses the whole reply.
    const auto cost = costFrom(data);
    const qint32 rentalDays = DictionaryExt::intForKey(data, QStringLiteral("lds"));
    // 0 and 3650 are both accepted; -1 and 3651 are refused.
    if (!cost || rentalDays < 0 || rentalDays > kLongestRentalDays) {
        refuse(MVTSelfDriveModel::malformedReplyText());
        return MVTResult::Refused;
    }
    m_success = true;
    m_days = rentalDays;
    m_orderPhoneNo = textFor(data, "cpp");
    m_isOutDated = DictionaryExt::boolForKey(data, QStringLiteral("id"));
    m_extraServices = dictionariesOf(DictionaryExt::objectSafeForKey(data, QStringLiteral("vas")));
    const QVariant days = DictionaryExt::objectSafeForKey(data, QStringLiteral("d"));
    // Without "d" the days held so far stay. When it is there they are replaced, and a value that
    // is no dictionary leaves the list empty.
    if (!days.isNull()) {
        const QVariantMap byDay = days.toMap();
        m_priceDetails.clear();
        // The days are keyed "1", "2" and so on. They are fetched by number because the map sorts
        // its keys as text, which would put "10" before "2". Day 1 lands at index 0 of the list,
        // as long as no entry is skipped.
        for (int day = 1; day <= byDay.size(); ++day) {
            const QVariant entry = byDay.value(QString::number(day));
            if (entry.typeId() == QMetaType::QVariantMap)
                m_priceDetails.append(entry);
        }
    }
    parseQuotation(data, cost);
    return MVTResult::Success;
}

// Fills the held quote from a reply that parseReply() has accepted; cost is not null here. The
// quote's own id and company id are left alone, as they identify it in the next query.
void OrderDetails::parseQuotation(const QVariantMap& data, const std::shared_ptr<CostInfo>& cost)
{
    // Without a quote from the caller an empty one is created, so the detail still has somewhere
    // to go.
    if (!m_quotationInfo)
        m_quotationInfo = std::make_shared<SelfDriveQuotationInfo>();
    SelfDriveQuotationInfo& quote = *m_quotationInfo;
    const auto number = [&data](const char* key) { return DictionaryExt::intForKey(data, QString::fromLatin1(key)); };
    quote.setSeriesID(number("csi"));
    quote.setCarID(number("ci"));
    quote.setBrandID(number("bi"));
    // discountId() reads this back, so a repeated load() sends the discount named by the last
    // reply.
    quote.setDiscountID(number("di"));
    quote.setModelYear(number("my"));
    quote.setMileageLimit(number("tl"));
    quote.setSeatCount(number("s"));
    quote.setCompartment(textFor(data, "c"));
    quote.setCarName(textFor(data, "cn"));
    quote.setBrandName(textFor(data, "bn"));
    quote.setDisplacement(textFor(data, "dc"));
    quote.setGrear(textFor(data, "g"));
    quote.setDiscountDesc(textFor(data, "do"));
    quote.setDiscountContent(textFor(data, "dd"));
    // The name goes into the company record the quote already has; none is created for it.
    if (const auto company = quote.companyInfo())
        company->setChinese(textFor(data, "cpn"));
    // Shops already held survive a reply without "ss", while an empty list replaces them.
    if (auto stores = storesFor(data, QStringLiteral("ss")))
        quote.setRentShops(*stores);
    // Must follow the shop assignment so that the count fits the new shops. It stands outside the
    // condition, so the count is also renewed when the shops were kept.
    quote.setRentShopsCount(quote.obtainRentShopsCount());
    if (auto stores = storesFor(data, QStringLiteral("rss")))
        quote.setReturnShops(*stores);
    quote.setReturnShopsCount(quote.obtainReturnShopsCount());
    quote.setCostInfo(cost);
}
