/*
 * Fills a car record from a parsed dictionary or straight from JSON bytes. Both ways first clear
 * the list's fields, then find each key's slot in one shared table and convert the value by the
 * slot's kind, so a key the reply lacks keeps its cleared value. take() does the converting,
 * except for the fuel tips read from bytes, where the title alone is built. A booking preview
 * takes the dictionary way and then sets the two pictures that clearing spares.
 */
#include "overseas/models/CarInfoWModel.h"

#include "core/foundation/ValueReading.h"
#include "core/foundation/ValueText.h"
#include "core/model/JsonScanner.h"
#include "platform/base/AppConfig.h"

#include <QUrl>

#include <array>
#include <utility>

namespace
{

// Tells take() how to convert a value. Kinds that end in a member outside m_texts are listed with
// TextFieldCount as their field, which keepTextField() refuses.
enum class Kind { Text, CarPicture, SupplierPicture, CarId, Days, DayPrice, Conditioner, FuelTips, Offers };

bool isTextOrNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || ValueText::isNumber(value);
}

// The value at the scanner as the JSON reader gives it, objects and lists included. The
// bytes passed the envelope's check, so their nesting is bounded.
QVariant readVariant(JsonScanner& scanner)
{
    QByteArrayView key;
    switch (scanner.peek()) {
    case JsonScanner::Kind::Object: {
        QVariantMap object;
        scanner.enterObject();
        while (scanner.nextKey(&key)) {
            const QString name = QString::fromUtf8(key);
            // insert() replaces an earlier value, so of two equal keys the last one counts.
            object.insert(name, readVariant(scanner));
        }
        return object;
    }
    case JsonScanner::Kind::Array: {
        QVariantList list;
        scanner.enterArray();
        while (scanner.nextElement())
            list.append(readVariant(scanner));
        return list;
    }
    default:
        return scanner.readScalar();
    }
}

// The "title" of the object at the scanner, of its last occurrence, as a dictionary keeps it;
// nothing for any other value, which is passed.
QVariant fuelTipsTitle(JsonScanner& scanner)
{
    QVariant title;
    QByteArrayView key;
    if (scanner.enterObject()) {
        while (scanner.nextKey(&key)) {
            // Each value has to be read or skipped before nextKey() is called again; otherwise the
            // scanner would still stand at the value.
            if (key == "title")
                title = readVariant(scanner);
            else
                scanner.skipValue();
        }
    }
    return title;
}

} // namespace

// Pairs the conversion with the text field it fills. The header only declares it, so Kind can stay
// local to this source.
struct CarInfoWModel::Slot {
    Kind kind;
    TextField field;
};

// Finds where a reply key lands, or null for a key the record does not keep; both parsers pass
// over such keys.
const CarInfoWModel::Slot* CarInfoWModel::slotOf(QByteArrayView key)
{
    using F = CarInfoWModel::TextField;
    constexpr F none = CarInfoWModel::TextFieldCount;
    struct Named {
        QByteArrayView key;
        Slot slot;
    };
    // Static because the table holds pointers into this array and callers receive pointers to its
    // slots.
    static const Named keys[] = {
        {"id", {Kind::CarId, none}},
        {"site", {Kind::Text, F::Site}},
        {"cartype", {Kind::Text, F::Cartype}},
        {"cartype_cn", {Kind::Text, F::CartypeCn}},
        {"car_image_local", {Kind::CarPicture, F::ImageUrl}},
        {"seat", {Kind::Text, F::Seat}},
        {"trunk_big", {Kind::Text, F::TrunkB}},
        {"trunk_small", {Kind::Text, F::TrunkS}},
        {"base_price", {Kind::Text, F::PriceDol}},
        {"base_price_rmb", {Kind::Text, F::PriceRmb}},
        {"transmission", {Kind::Text, F::Transmission}},
        {"air_conditioner", {Kind::Conditioner, none}},
        {"supplier", {Kind::Text, F::Supplier}},
        {"supplier_image_local", {Kind::SupplierPicture, F::SupplierImageUrLocal}},
        {"status", {Kind::Text, F::Status}},
        {"on_request", {Kind::Text, F::OnRequest}},
        {"car_name", {Kind::Text, F::Name}},
        {"car_model", {Kind::Text, F::Model}},
        {"car_door", {Kind::Text, F::Doors}},
        {"days", {Kind::Days, none}},
        {"unit_price_rmb", {Kind::DayPrice, none}},
        {"fuel_policy_tips", {Kind::FuelTips, F::FuelPolicyTitle}},
        {"special_offer_text", {Kind::Text, F::SpecialOfferText}},
        {"special_offer_arr", {Kind::Offers, none}},
        {"payment_type", {Kind::Text, F::PaymentType}},
        {"deposit", {Kind::Text, F::IsDeposit}},
        {"deposit_rmb", {Kind::Text, F::IsDepositRmb}},
        {"deposit_currency", {Kind::Text, F::IsDepositCurrency}},
        {"arrival_pay", {Kind::Text, F::IsArrivalPay}},
        {"arrival_pay_rmb", {Kind::Text, F::IsArrivalPayRmb}},
        {"arrival_pay_currency", {Kind::Text, F::IsArrivalPayCurrency}},
    };
    // Every key of every car is looked up: an open table on a hash of the length and three
    // bytes costs less than hashing each key whole.
    constexpr size_t kBuckets = 128;
    // "id" gives 2 * 31 + 105 * 7 + 100 * 3 + 100 = 1197, and 1197 % 128 is bucket 45. The quint8
    // cast keeps bytes above 127 from turning negative before they become an index.
    const auto bucketOf = [](QByteArrayView name) {
        const auto byte = [&](qsizetype i) { return size_t(quint8(name[i])); };
        return (size_t(name.size()) * 31 + byte(0) * 7 + byte(name.size() / 2) * 3 + byte(name.size() - 1)) % kBuckets;
    };
    static const std::array<const Named*, kBuckets> table = [&] {
        std::array<const Named*, kBuckets> built{};
        for (const Named& named : keys) {
            size_t bucket = bucketOf(named.key);
            // A taken bucket sends the key to the next free one, wrapping at the end. The keys
            // must stay fewer than kBuckets: without an empty bucket this loop, or the lookup of
            // an unknown key, would never stop.
            while (built[bucket])
                bucket = (bucket + 1) % kBuckets;
            built[bucket] = &named;
        }
        return built;
    }();
    // bucketOf() reads the first and last byte, so an empty key must be turned away before it.
    if (key.isEmpty())
        return nullptr;
    for (size_t bucket = bucketOf(key); table[bucket]; bucket = (bucket + 1) % kBuckets) {
        // Different keys can share a bucket, so the whole key is compared; reaching an empty
        // bucket proves the key is not listed.
        if (table[bucket]->key == key)
            return &table[bucket]->slot;
    }
    return nullptr;
}

QString CarInfoWModel::text(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return ValueText::stringFromNumber(value);
}

void CarInfoWModel::setTextField(TextField field, const QVariant& value)
{
    keepTextField(field, QVariant(value));
}

void CarInfoWModel::keepTextField(TextField field, QVariant&& value)
{
    if (field < 0 || field >= TextFieldCount)
        return;
    // The field is overwritten even when the value is neither text nor number, so an earlier value
    // does not linger.
    m_texts[field] = isTextOrNumber(value) ? std::move(value) : QVariant();
}

// Joins host, folder and file name; a number serves as a name through text(). A slash is kept and
// other reserved signs are encoded: "2/a?.jpg" ends as "2/a%3F.jpg". An empty name gives an
// invalid variant, so no address of a bare folder is stored.
QVariant CarInfoWModel::pictureUrl(const QString& host, const QString& folder, const QVariant& name)
{
    const QString file = text(name);
    if (file.isEmpty())
        return QVariant();
    // The name stays a path below the folder: "?", "#" and "%" cannot turn it into another
    // address.
    return host + folder + QString::fromLatin1(QUrl::toPercentEncoding(file, QByteArrayLiteral("/")));
}

void CarInfoWModel::clearListFields()
{
    // The preview's own two pictures are not the list's to clear.
    const QVariant imageUrLocal = m_texts[ImageUrLocal];
    const QVariant supplierImageUrl = m_texts[SupplierImageUrl];
    // No key in slotOf() leads to the two saved fields, so the parse that follows could not
    // restore them.
    m_texts.fill(QVariant());
    m_texts[ImageUrLocal] = imageUrLocal;
    m_texts[SupplierImageUrl] = supplierImageUrl;
    m_carId = 0;
    m_hasConditioner = false;
    m_days = 0;
    m_dayPrice_rmb = Amount::fromFen(0);
    m_special_offer_arr.clear();
}

void CarInfoWModel::take(const Slot& slot, QVariant&& value, const QString& host)
{
    switch (slot.kind) {
    case Kind::Text:
        keepTextField(slot.field, std::move(value));
        break;
    case Kind::CarPicture:
        m_texts[slot.field] = pictureUrl(host, carPicturePath(), value);
        break;
    case Kind::SupplierPicture:
        m_texts[slot.field] = pictureUrl(host, supplierPicturePath(), value);
        break;
    case Kind::CarId:
        // A value that cannot be read as a whole number becomes 0, the same as an absent key.
        m_carId = ValueReading::intValue(value).value_or(0);
        break;
    case Kind::Days:
        m_days = ValueReading::intValue(value).value_or(0);
        break;
    case Kind::DayPrice:
        m_dayPrice_rmb = Amount::read(value);
        break;
    case Kind::Conditioner:
        m_hasConditioner = ValueReading::boolValue(value).value_or(false);
        break;
    case Kind::FuelTips:
        // A value that is no dictionary turns into an empty map here, which leaves the title
        // absent.
        setTextField(slot.field, value.toMap().value(QStringLiteral("title")));
        break;
    case Kind::Offers:
        m_special_offer_arr = value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
        break;
    }
}

void CarInfoWModel::parseFromDict(const QVariantMap& dict)
{
    clearListFields();
    const QString host = AppConfig::host(QStringLiteral("overseas"));
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it) {
        // The dictionary is const and take() moves from its argument, so it is handed a copy.
        if (const Slot* slot = slotOf(it.key().toUtf8()))
            take(*slot, QVariant(it.value()), host);
    }
}

void CarInfoWModel::parseFromScanner(JsonScanner& scanner, const QString& host)
{
    // This test stands before the clearing, so a value of another kind leaves the record
    // untouched. The value is still skipped, so that the caller's scanner moves on to the next
    // element.
    if (scanner.peek() != JsonScanner::Kind::Object) {
        scanner.skipValue();
        return;
    }
    clearListFields();
    scanner.enterObject();
    QByteArrayView key;
    while (scanner.nextKey(&key)) {
        const Slot* slot = slotOf(key);
        if (!slot) {
            scanner.skipValue();
        } else if (slot->kind == Kind::FuelTips) {
            // Only the title is kept: the rest of the tips is passed over, not built.
            setTextField(slot->field, fuelTipsTitle(scanner));
        } else if (slot->kind == Kind::Offers) {
            // Offers are a list of dictionaries, so they need the recursive reader; the kinds
            // below hold single values.
            take(*slot, readVariant(scanner), host);
        } else {
            take(*slot, scanner.readScalar(), host);
        }
    }
}

void CarInfoWModel::parseAsOrderCarInfo(const QVariantMap& reply)
{
    const QVariant data = reply.value(QStringLiteral("data"));
    const QVariantMap car = data.toMap();
    if (data.typeId() == QMetaType::QVariantMap)
        parseFromDict(car);
    // Has to follow the parse, which fills ImageUrl. When "data" is no dictionary the parse is
    // left out, but both pictures are still set: this one from the record's present ImageUrl, the
    // supplier's to absent.
    m_texts[ImageUrLocal] = m_texts[ImageUrl];
    // This picture is kept as the reply gives it, without the host and folder that
    // "supplier_image_local" receives.
    setTextField(SupplierImageUrl, car.value(QStringLiteral("supplier_image")));
}
