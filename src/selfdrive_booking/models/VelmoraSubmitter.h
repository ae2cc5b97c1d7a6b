#pragma once

#include "core/foundation/Amount.h"
#include "core/model/MVTModel.h"
#include "orders/models/OrderSubmitter.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// Sends an order of a booking-platform quote, on the signed-in user's account when a sign-in
// record is stored. A reply that names a new price answers kPriceChanged, so the form can ask
// the user and send the same order again. A reply that cannot be read leaves the outcome unknown
// (isOutcomeUnknown), as a lost answer does; a booking without its number answers success with
// no orderNo(), which the submission's decision looks up.
class VelmoraSubmitter : public MVTModel, public OrderSubmitter
{
    Q_OBJECT
public:
    static constexpr int kPriceChanged = 18273;

    Q_INVOKABLE explicit VelmoraSubmitter(QObject* parent = nullptr);

    // Texts left null are absent: the optional ones stay out of the request, an empty text
    // goes as an empty value.
    QString rentDate() const { return m_rentDate; }
    void setRentDate(const QString& value) { m_rentDate = value; }
    QString returnDate() const { return m_returnDate; }
    void setReturnDate(const QString& value) { m_returnDate = value; }
    int serviceType() const { return m_serviceType; }
    void setServiceType(int value) { m_serviceType = value; }
    int velmoraID() const { return m_velmoraID; }
    void setVelmoraID(int value) { m_velmoraID = value; }
    int supplierID() const { return m_supplierID; }
    void setSupplierID(int value) { m_supplierID = value; }
    QString selfDriveID() const { return m_selfDriveID; }
    void setSelfDriveID(const QString& value) { m_selfDriveID = value; }
    QString rentStoreID() const { return m_rentStoreID; }
    void setRentStoreID(const QString& value) { m_rentStoreID = value; }
    QString returnStoreID() const { return m_returnStoreID; }
    void setReturnStoreID(const QString& value) { m_returnStoreID = value; }
    int rentCount() const { return m_rentCount; }
    QString invoiceHeader() const { return m_invoiceHeader; }
    void setInvoiceHeader(const QString& value) { m_invoiceHeader = value; }
    bool driverSex() const { return m_driverSex; }
    void setDriverSex(bool male) { m_driverSex = male; }
    QString papersType() const { return m_papersType; }
    void setPapersType(const QString& value) { m_papersType = value; }
    QString papersNo() const { return m_papersNo; }
    void setPapersNo(const QString& value) { m_papersNo = value; }
    QString papersOutdate() const { return m_papersOutdate; }
    void setPapersOutdate(const QString& value) { m_papersOutdate = value; }
    QString driverLicenseNo() const { return m_driverLicenseNo; }
    void setDriverLicenseNo(const QString& value) { m_driverLicenseNo = value; }
    QString driverLicenseOutdate() const { return m_driverLicenseOutdate; }
    void setDriverLicenseOutdate(const QString& value) { m_driverLicenseOutdate = value; }
    QString driverName() const { return m_driverName; }
    void setDriverName(const QString& value) { m_driverName = value; }
    QString driverPhone() const { return m_driverPhone; }
    void setDriverPhone(const QString& value) { m_driverPhone = value; }
    QString driverEmail() const { return m_driverEmail; }
    void setDriverEmail(const QString& value) { m_driverEmail = value; }
    QString note() const { return m_note; }
    void setNote(const QString& value) { m_note = value; }
    QString creditCardOutYear() const { return m_creditCardOutYear; }
    void setCreditCardOutYear(const QString& value) { m_creditCardOutYear = value; }
    QString creditCardOutMonth() const { return m_creditCardOutMonth; }
    void setCreditCardOutMonth(const QString& value) { m_creditCardOutMonth = value; }
    QString household() const { return m_household; }
    void setHousehold(const QString& value) { m_household = value; }
    QString spareKey() const { return m_spareKey; }
    void setSpareKey(const QString& value) { m_spareKey = value; }
    QString spareText() const { return m_spareText; }
    void setSpareText(const QString& value) { m_spareText = value; }
    QString payMethod() const { return m_payMethod; }
    void setPayMethod(const QString& value) { m_payMethod = value; }
    QString payChannel() const { return m_payChannel; }
    void setPayChannel(const QString& value) { m_payChannel = value; }
    // "vas[ID]" pairs, already in request form.
    QVariantMap vases() const { return m_vases; }
    void setVases(const QVariantMap& value) { m_vases = value; }
    Amount requestPrice() const { return m_requestPrice; }
    void setRequestPrice(const Amount& value) { m_requestPrice = value; }

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    QString orderNo() const { return m_orderNo; }
    bool isPriceCorrect() const { return m_isPriceCorrect; }
    // None before a price-changed reply; unreadable when it names no readable price.
    std::optional<Amount> responsePrice() const { return m_responsePrice; }

    // The stored "log_cookie", null when none is stored.
    static QString loadCookie();
    // Every pair the request carries, the common parameters aside.
    QVariantMap pairs() const;

    void load() override;
    int parseReply(const QByteArray& body) override;

    // OrderSubmitter
    const MVTModel* submittingModel() const override { return this; }
    QString submittedOrderNo() const override { return m_orderNo; }
    QString refusalText() const override { return m_message; }

private:
    // A reply that does not tell what became of the order: refused with the parse-failure
    // text, the outcome unknown.
    int unreadable();

    QString m_rentDate;
    QString m_returnDate;
    int m_serviceType = 0;
    int m_velmoraID = 0;
    int m_supplierID = 0;
    QString m_selfDriveID;
    QString m_rentStoreID;
    QString m_returnStoreID;
    int m_rentCount = 1;
    QString m_invoiceHeader;
    bool m_driverSex = false;
    QString m_papersType;
    QString m_papersNo;
    QString m_papersOutdate;
    QString m_driverLicenseNo;
    QString m_driverLicenseOutdate;
    QString m_driverName;
    QString m_driverPhone;
    QString m_driverEmail;
    QString m_note;
    QString m_creditCardOutYear;
    QString m_creditCardOutMonth;
    QString m_household;
    QString m_spareKey;
    QString m_spareText;
    QString m_payMethod;
    QString m_payChannel;
    QVariantMap m_vases;
    Amount m_requestPrice;

    bool m_success = false;
    QString m_message;
    QString m_orderNo;
    bool m_isPriceCorrect = false;
    std::optional<Amount> m_responsePrice;
};
