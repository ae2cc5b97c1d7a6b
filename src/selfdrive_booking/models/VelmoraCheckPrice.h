/*
 * Carries a quote's price, ids, stores and dates out, and the service's verdict on that price
 * back. The caller sets the request fields, calls load(), and reads the results after
 * parseReply(). VelmoraFormPrice::checkRead() takes the same pair of answers, a verdict and an
 * optional price.
 */
#pragma once

#include "core/foundation/Amount.h"
#include "core/model/MVTModel.h"

#include <QString>

#include <optional>

// Asks the booking platform whether the price about to be booked is still the current one.
class VelmoraCheckPrice : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit VelmoraCheckPrice(QObject* parent = nullptr);

    Amount requestPrice() const { return m_requestPrice; }
    void setRequestPrice(const Amount& price) { m_requestPrice = price; }
    int supplierID() const { return m_supplierID; }
    void setSupplierID(int id) { m_supplierID = id; }
    QString selfDriveID() const { return m_selfDriveID; }
    void setSelfDriveID(const QString& id) { m_selfDriveID = id; }
    int serviceType() const { return m_serviceType; }
    void setServiceType(int type) { m_serviceType = type; }
    int velmoraID() const { return m_velmoraID; }
    void setVelmoraID(int id) { m_velmoraID = id; }
    int carID() const { return m_carID; }
    void setCarID(int id) { m_carID = id; }
    QString rentStoreID() const { return m_rentStoreID; }
    void setRentStoreID(const QString& id) { m_rentStoreID = id; }
    QString returnStoreID() const { return m_returnStoreID; }
    void setReturnStoreID(const QString& id) { m_returnStoreID = id; }
    // Dates go into the request as the text set here, so the caller must already have them in the
    // service's form.
    QString rentDate() const { return m_rentDate; }
    void setRentDate(const QString& date) { m_rentDate = date; }
    QString returnDate() const { return m_returnDate; }
    void setReturnDate(const QString& date) { m_returnDate = date; }

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    // Read from "m" even when the reply is a refusal, so look at success() first.
    bool isCorrect() const { return m_isCorrect; }
    // None when the reply names no price; unreadable when it names one that cannot be read.
    std::optional<Amount> responsePrice() const { return m_responsePrice; }

    void load() override;
    int parseReply(const QByteArray& body) override;

private:
    // Default-made, not an amount of 0: the same value VelmoraFormPrice::shown() gives while no
    // figure is settled. Set it before load().
    Amount m_requestPrice;
    // The numeric fields are sent as decimal text, so one left unset reads "0" and not as absent.
    int m_supplierID = 0;
    QString m_selfDriveID;
    int m_serviceType = 0;
    int m_velmoraID = 0;
    int m_carID = 0;
    QString m_rentStoreID;
    QString m_returnStoreID;
    QString m_rentDate;
    QString m_returnDate;

    // Each reply rewrites all four results, so none is left over from an earlier check.
    bool m_success = false;
    QString m_message;
    bool m_isCorrect = false;
    std::optional<Amount> m_responsePrice;
};
