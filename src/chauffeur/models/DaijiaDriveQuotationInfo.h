#pragma once

#include "chauffeur/models/DaijiaCarFields.h"
#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"

#include <QSharedDataPointer>
#include <QString>

// One supplier's quotation for one car model: the car's description (from the page's car
// entry), the price and what it includes, the booking channel (from the source entry) and,
// for wedding cars, the secondary cars that follow the main car. Filled only by the quote
// search model; a car, source or name the page's tables lack leaves its fields empty.
class DaijiaDriveQuotationInfo
{
public:
    // Car model id; sent when booking.
    int carId() const { return m_carId; }
    void setCarId(int value) { m_carId = value; }
    int brandId() const { return m_car->brandId; }
    void setBrandId(int value) { m_car->brandId = value; }
    // Model year; shown before the name when it reads 1 or more.
    QString mYear() const { return m_car->mYear; }
    void setMYear(const QString& value) { m_car->mYear = value; }
    QString carName() const { return m_car->carName; }
    void setCarName(const QString& value) { m_car->carName = value; }
    QString carType() const { return m_car->carType; }
    void setCarType(const QString& value) { m_car->carType = value; }
    // Body compartments, shown with "厢".
    QString carTrain() const { return m_car->carTrain; }
    void setCarTrain(const QString& value) { m_car->carTrain = value; }
    QString displacement() const { return m_car->displacement; }
    void setDisplacement(const QString& value) { m_car->displacement = value; }
    QString seats() const { return m_car->seats; }
    void setSeats(const QString& value) { m_car->seats = value; }
    // "AT" or "MT".
    QString isAuto() const { return m_car->isAuto; }
    void setIsAuto(const QString& value) { m_car->isAuto = value; }
    QString carModels() const { return m_car->carModels; }
    void setCarModels(const QString& value) { m_car->carModels = value; }
    // Address of the car picture.
    QString carPhoto() const { return m_car->carPhoto; }
    void setCarPhoto(const QString& value) { m_car->carPhoto = value; }
    QString brandsName() const { return m_brandsName; }
    void setBrandsName(const QString& value) { m_brandsName = value; }
    // The supplier's name.
    QString pliersName() const { return m_pliersName; }
    void setPliersName(const QString& value) { m_pliersName = value; }
    // Opens the car picture gallery.
    QString seriesID() const { return m_car->seriesID; }
    void setSeriesID(const QString& value) { m_car->seriesID = value; }
    // The quotation id the discount, validation and booking requests send.
    QString daijiaID() const { return m_daijiaID; }
    void setDaijiaID(const QString& value) { m_daijiaID = value; }
    bool isCacheData() const { return m_isCacheData; }
    void setIsCacheData(bool value) { m_isCacheData = value; }
    // Booking channel: 4 the booking platform, 3 and 2 direct orders.
    int sourceId() const { return m_sourceId; }
    void setSourceId(int value) { m_sourceId = value; }
    int pliersId() const { return m_pliersId; }
    void setPliersId(int value) { m_pliersId = value; }
    int mCarId() const { return m_mCarId; }
    void setMCarId(int value) { m_mCarId = value; }
    int mCarColorId() const { return m_mCarColorId; }
    void setMCarColorId(int value) { m_mCarColorId = value; }
    QString mCarColorName() const { return m_mCarColorName; }
    void setMCarColorName(const QString& value) { m_mCarColorName = value; }
    bool isOil() const { return m_isOil; }
    void setIsOil(bool value) { m_isOil = value; }
    bool isDriverFee() const { return m_isDriverFee; }
    void setIsDriverFee(bool value) { m_isDriverFee = value; }
    // Unreadable when the reply gave no readable price, which is never booked.
    Amount totalPrice() const { return m_totalPrice; }
    void setTotalPrice(const Amount& value) { m_totalPrice = value; }
    // Hours of service included.
    int lHours() const { return m_lHours; }
    void setLHours(int value) { m_lHours = value; }
    // Kilometres included; 0 or less is unlimited.
    int tMeters() const { return m_tMeters; }
    void setTMeters(int value) { m_tMeters = value; }
    // Per extra hour; 0 or less is free. Unreadable when the reply gave none that reads, which
    // is never shown as free.
    SignedAmount outHourFee() const { return m_outHourFee; }
    void setOutHourFee(const SignedAmount& value) { m_outHourFee = value; }
    // Per extra kilometre; 0 or less is unlimited. Unreadable as the hour's.
    SignedAmount outMeterFee() const { return m_outMeterFee; }
    void setOutMeterFee(const SignedAmount& value) { m_outMeterFee = value; }
    bool isPackage() const { return m_isPackage; }
    void setIsPackage(bool value) { m_isPackage = value; }
    bool isBridgeFee() const { return m_isBridgeFee; }
    void setIsBridgeFee(bool value) { m_isBridgeFee = value; }
    bool isParkingFee() const { return m_isParkingFee; }
    void setIsParkingFee(bool value) { m_isParkingFee = value; }
    bool isInsuranceFee() const { return m_isInsuranceFee; }
    void setIsInsuranceFee(bool value) { m_isInsuranceFee = value; }
    bool isMealFee() const { return m_isMealFee; }
    void setIsMealFee(bool value) { m_isMealFee = value; }
    // Out-of-town service included.
    bool isDpp() const { return m_isDpp; }
    void setIsDpp(bool value) { m_isDpp = value; }
    // Quotations of this car model, shown on the list row.
    int hCarCount() const { return m_hCarCount; }
    void setHCarCount(int value) { m_hCarCount = value; }
    // Secondary car (wedding): model id.
    int scCarId() const { return m_scCarId; }
    void setScCarId(int value) { m_scCarId = value; }
    int scCarColorId() const { return m_scCarColorId; }
    void setScCarColorId(int value) { m_scCarColorId = value; }
    // 0: no secondary cars.
    int scCarCount() const { return m_scCarCount; }
    void setScCarCount(int value) { m_scCarCount = value; }
    int scbrandId() const { return m_scCar->brandId; }
    void setScbrandId(int value) { m_scCar->brandId = value; }
    QString scmYear() const { return m_scCar->mYear; }
    void setScmYear(const QString& value) { m_scCar->mYear = value; }
    QString sccarName() const { return m_scCar->carName; }
    void setSccarName(const QString& value) { m_scCar->carName = value; }
    QString sccarType() const { return m_scCar->carType; }
    void setSccarType(const QString& value) { m_scCar->carType = value; }
    QString sccarTrain() const { return m_scCar->carTrain; }
    void setSccarTrain(const QString& value) { m_scCar->carTrain = value; }
    QString scdisplacement() const { return m_scCar->displacement; }
    void setScdisplacement(const QString& value) { m_scCar->displacement = value; }
    QString scseats() const { return m_scCar->seats; }
    void setScseats(const QString& value) { m_scCar->seats = value; }
    QString scisAuto() const { return m_scCar->isAuto; }
    void setScisAuto(const QString& value) { m_scCar->isAuto = value; }
    QString sccarModels() const { return m_scCar->carModels; }
    void setSccarModels(const QString& value) { m_scCar->carModels = value; }
    QString sccarPhoto() const { return m_scCar->carPhoto; }
    void setSccarPhoto(const QString& value) { m_scCar->carPhoto = value; }
    QString scbrandsName() const { return m_scbrandsName; }
    void setScbrandsName(const QString& value) { m_scbrandsName = value; }
    QString scmCarColorName() const { return m_scmCarColorName; }
    void setScmCarColorName(const QString& value) { m_scmCarColorName = value; }
    // From the source entry: stored, not read.
    bool isSourceBooking() const { return m_isSourceBooking; }
    void setIsSourceBooking(bool value) { m_isSourceBooking = value; }
    QString sourceName() const { return m_sourceName; }
    void setSourceName(const QString& value) { m_sourceName = value; }
    QString sourceMark() const { return m_sourceMark; }
    void setSourceMark(const QString& value) { m_sourceMark = value; }
    QString sourceUrse() const { return m_sourceUrse; }
    void setSourceUrse(const QString& value) { m_sourceUrse = value; }

    // All the car entry's fields at once, for the main car and for the secondary one.
    void setCarFields(const QSharedDataPointer<DaijiaCarFields>& car) { m_car = car; }
    void setScCarFields(const QSharedDataPointer<DaijiaCarFields>& car) { m_scCar = car; }

    // Empty: the group prints the quotations' numbers.
    QString description() const { return QString(); }

private:
    int m_carId = 0;
    QSharedDataPointer<DaijiaCarFields> m_car = DaijiaCarFields::none();
    QSharedDataPointer<DaijiaCarFields> m_scCar = DaijiaCarFields::none();
    QString m_brandsName;
    QString m_pliersName;
    QString m_daijiaID;
    bool m_isCacheData = false;
    int m_sourceId = 0;
    int m_pliersId = 0;
    int m_mCarId = 0;
    int m_mCarColorId = 0;
    QString m_mCarColorName;
    bool m_isOil = false;
    bool m_isDriverFee = false;
    Amount m_totalPrice;
    int m_lHours = 0;
    int m_tMeters = 0;
    SignedAmount m_outHourFee;
    SignedAmount m_outMeterFee;
    bool m_isPackage = false;
    bool m_isBridgeFee = false;
    bool m_isParkingFee = false;
    bool m_isInsuranceFee = false;
    bool m_isMealFee = false;
    bool m_isDpp = false;
    int m_hCarCount = 0;
    int m_scCarId = 0;
    int m_scCarColorId = 0;
    int m_scCarCount = 0;
    QString m_scbrandsName;
    QString m_scmCarColorName;
    bool m_isSourceBooking = false;
    QString m_sourceName;
    QString m_sourceMark;
    QString m_sourceUrse;
};
