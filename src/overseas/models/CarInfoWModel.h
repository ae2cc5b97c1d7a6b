#pragma once

#include "core/foundation/Amount.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <array>

class JsonScanner;

// One car abroad with its quote, as the car list shows it and the booking reads it. The text
// fields keep the kind the reply gave them: a text stays a text and a number a number (the
// price sort tells them apart); text() gives either as the screens write it. A JSON null, an
// empty list and any other list or dictionary read as absent. Nothing here sends a request,
// so a record is a plain value rather than a server model.
class CarInfoWModel
{
public:
    // The text fields, in the order the record declares them.
    enum TextField {
        Site,
        Cartype,
        CartypeCn,
        ImageUrLocal,
        ImageUrl,
        Seat,
        TrunkB,
        TrunkS,
        PriceDol,
        PriceRmb,
        Transmission,
        Supplier,
        SupplierImageUrl,
        SupplierImageUrLocal,
        Status,
        OnRequest,
        Name,
        Model,
        Doors,
        FuelPolicyTitle,
        SpecialOfferText,
        PaymentType,
        IsDeposit,
        IsDepositRmb,
        IsDepositCurrency,
        IsArrivalPay,
        IsArrivalPayRmb,
        IsArrivalPayCurrency,
        TextFieldCount
    };

    // A text as it is, a number as its decimal text; a null text for anything absent.
    static QString text(const QVariant& value);
    // The picture folders of the overseas web service.
    static QString carPicturePath() { return QStringLiteral("/upimg/small/"); }
    static QString supplierPicturePath() { return QStringLiteral("/upimg/big/"); }

    int carId() const { return m_carId; }
    void setCarId(int carId) { m_carId = carId; }
    QVariant site() const { return m_texts[Site]; }
    QVariant cartype() const { return m_texts[Cartype]; }
    QVariant cartypeCn() const { return m_texts[CartypeCn]; }
    QVariant imageUrLocal() const { return m_texts[ImageUrLocal]; }
    QVariant imageUrl() const { return m_texts[ImageUrl]; }
    QVariant seat() const { return m_texts[Seat]; }
    QVariant trunkB() const { return m_texts[TrunkB]; }
    QVariant trunkS() const { return m_texts[TrunkS]; }
    QVariant price_dol() const { return m_texts[PriceDol]; }
    QVariant price_rmb() const { return m_texts[PriceRmb]; }
    QVariant transmission() const { return m_texts[Transmission]; }
    bool hasConditioner() const { return m_hasConditioner; }
    void setHasConditioner(bool has) { m_hasConditioner = has; }
    QVariant supplier() const { return m_texts[Supplier]; }
    QVariant supplierImageUrl() const { return m_texts[SupplierImageUrl]; }
    QVariant supplierImageUrLocal() const { return m_texts[SupplierImageUrLocal]; }
    QVariant status() const { return m_texts[Status]; }
    QVariant on_request() const { return m_texts[OnRequest]; }
    QVariant name() const { return m_texts[Name]; }
    QVariant model() const { return m_texts[Model]; }
    QVariant doors() const { return m_texts[Doors]; }
    int days() const { return m_days; }
    void setDays(int days) { m_days = days; }
    // The price of a day in yuan: 0 when the reply names none, unreadable when it names
    // something that is no amount.
    Amount dayPrice_rmb() const { return m_dayPrice_rmb; }
    void setDayPrice_rmb(const Amount& price) { m_dayPrice_rmb = price; }
    QVariant fuelPolicyTitle() const { return m_texts[FuelPolicyTitle]; }
    QVariant special_offer_text() const { return m_texts[SpecialOfferText]; }
    // The offers, each a dictionary whose "special_offer" the booking lists.
    QVariantList special_offer_arr() const { return m_special_offer_arr; }
    void setSpecial_offer_arr(const QVariantList& offers) { m_special_offer_arr = offers; }
    QVariant paymentType() const { return m_texts[PaymentType]; }
    QVariant isDeposit() const { return m_texts[IsDeposit]; }
    QVariant isDeposit_rmb() const { return m_texts[IsDepositRmb]; }
    QVariant isDeposit_currency() const { return m_texts[IsDepositCurrency]; }
    QVariant isArrival_pay() const { return m_texts[IsArrivalPay]; }
    QVariant isArrival_pay_rmb() const { return m_texts[IsArrivalPayRmb]; }
    QVariant isArrival_pay_currency() const { return m_texts[IsArrivalPayCurrency]; }

    QVariant textField(TextField field) const { return m_texts[field]; }
    // Keeps a text or a number; anything else leaves the field absent.
    void setTextField(TextField field, const QVariant& value);

    // One element of the list's "car_list_arr": every field the list reads is taken from it,
    // an absent key leaving its field absent, 0 or false.
    void parseFromDict(const QVariantMap& dict);
    // The same straight from the element's bytes (the scanner standing at its value), for
    // the list of a thousand cars; anything but an object leaves the record as it was. The
    // host is the overseas one, read once for the whole list.
    void parseFromScanner(JsonScanner& scanner, const QString& host);
    // A booking preview reply: its "data" read as a list element, then the pictures the
    // booking steps show.
    void parseAsOrderCarInfo(const QVariantMap& reply);

private:
    // Where a reply key lands in the record.
    struct Slot;
    static const Slot* slotOf(QByteArrayView key);

    void clearListFields();
    void take(const Slot& slot, QVariant&& value, const QString& host);
    void keepTextField(TextField field, QVariant&& value);
    // The web service's picture of that folder, or none when the reply names none.
    static QVariant pictureUrl(const QString& host, const QString& folder, const QVariant& name);

    int m_carId = 0;
    bool m_hasConditioner = false;
    int m_days = 0;
    Amount m_dayPrice_rmb = Amount::fromFen(0);
    QVariantList m_special_offer_arr;
    std::array<QVariant, TextFieldCount> m_texts;
};
