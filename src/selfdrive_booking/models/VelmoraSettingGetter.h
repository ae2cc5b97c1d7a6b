#pragma once

#include "core/model/MVTModel.h"
#include "selfdrive_booking/models/VelmoraSpare.h"
#include "selfdrive_booking/models/VelmoraVas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// The booking platform's form settings of one quote: what the customer view asks, the tips
// and notes, the value-added services and the options for a car model that is not there.
// Subclasses read more keys through parseExtend.
class VelmoraSettingGetter : public MVTModel
{
    Q_OBJECT
public:
    using Vases = QList<std::shared_ptr<VelmoraVas>>;
    using Spares = QList<std::shared_ptr<VelmoraSpare>>;

    Q_INVOKABLE explicit VelmoraSettingGetter(QObject* parent = nullptr);

    int supplierID() const { return m_supplierID; }
    void setSupplierID(int id) { m_supplierID = id; }
    int serviceType() const { return m_serviceType; }
    void setServiceType(int type) { m_serviceType = type; }
    double lease() const { return m_lease; }
    void setLease(double days) { m_lease = days; }
    QString rentDate() const { return m_rentDate; }
    void setRentDate(const QString& date) { m_rentDate = date; }
    QString returnDate() const { return m_returnDate; }
    void setReturnDate(const QString& date) { m_returnDate = date; }
    QString selfDriveID() const { return m_selfDriveID; }
    void setSelfDriveID(const QString& id) { m_selfDriveID = id; }

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    int invoiceRate() const { return m_invoiceRate; }
    bool shouldUseCreditCard() const { return m_shouldUseCreditCard; }
    QStringList tips() const { return m_tips; }
    QStringList notes() const { return m_notes; }
    QString userPrompt() const { return m_userPrompt; }
    QString textForDriversLicense() const { return m_textForDriversLicense; }
    QString textForIDOutdate() const { return m_textForIDOutdate; }
    QString textForHousehold() const { return m_textForHousehold; }
    const Vases& vases() const { return m_vases; }
    const Spares& spares() const { return m_spares; }

    // The household question for the city, null when the platform asks none.
    QString textForHouseholdWithCityName(const QString& cityName) const;
    // The text and key of the first chosen spare, null when none is chosen.
    QString textForSpare() const;
    QString keyForSpare() const;

    // The texts with line feeds restored; empty for a missing or empty list.
    static QStringList parseStringArray(const QVariant& array);
    void parseVases(const QVariant& array);
    void parseSparses(const QVariant& array);

    void load() override;
    int parseReply(const QByteArray& body) override;

protected:
    // More keys of "data", read after the common ones.
    virtual void parseExtend(const QVariant& data);

private:
    std::shared_ptr<VelmoraSpare> firstSelectedSpare() const;

    int m_supplierID = 0;
    int m_serviceType = 0;
    double m_lease = 0;
    QString m_rentDate;
    QString m_returnDate;
    QString m_selfDriveID;

    bool m_success = false;
    QString m_message;
    int m_invoiceRate = 0;
    bool m_shouldUseCreditCard = false;
    QStringList m_tips;
    QStringList m_notes;
    QString m_userPrompt;
    QString m_textForDriversLicense;
    QString m_textForIDOutdate;
    QString m_textForHousehold;
    Vases m_vases;
    Spares m_spares;
};
