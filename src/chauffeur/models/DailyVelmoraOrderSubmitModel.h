/*
 * Holds the values of one order between the form that sets them and the request made from them.
 * The setters store what they are given without checking it; DailyVelmoraOrderSubmit() maps the
 * fields to their short keys and loading() sends the result. Integers start at 0 and texts empty,
 * which the query leaves out, so a field nobody sets simply adds no key.
 */
#pragma once

#include "chauffeur/models/DaijiaSubmitModel.h"
#include "core/foundation/Amount.h"

#include <QString>
#include <QVariantMap>

// An order of a booking-platform chauffeur quote (source 4) on the interface service.
// Answers under request code 5.
class DailyVelmoraOrderSubmitModel : public DaijiaSubmitModel
{
    Q_OBJECT
public:
    // Handed to the base constructor, so the answer can be told from that of the direct order
    // model, which uses 3.
    static constexpr int kRequestCode = 5;

    // Q_INVOKABLE lets Qt's meta-object system construct the model by its class.
    Q_INVOKABLE explicit DailyVelmoraOrderSubmitModel(QObject* parent = nullptr);

    // Sent as "rt" exactly as given; no format is checked here.
    QString time() const { return m_time; }
    void setTime(const QString& value) { m_time = value; }
    int carId() const { return m_carId; }
    void setCarId(int value) { m_carId = value; }
    int laiId() const { return m_laiId; }
    void setLaiId(int value) { m_laiId = value; }
    int yeWuId() const { return m_yeWuId; }
    void setYeWuId(int value) { m_yeWuId = value; }
    int piontId() const { return m_piontId; }
    void setPiontId(int value) { m_piontId = value; }
    int day() const { return m_day; }
    void setDay(int value) { m_day = value; }
    // Yuan to the fen; a price that is 0 or unreadable is not sent.
    Amount price() const { return m_price; }
    void setPrice(const Amount& value) { m_price = value; }
    QVariantMap uiMsg() const { return m_uiMsg; }
    void setUiMsg(const QVariantMap& value) { m_uiMsg = value; }
    // Sent as "in". Being a text, "0" does reach the service, where an integer 0 would be left
    // out.
    QString isSelectedInvoice() const { return m_isSelectedInvoice; }
    void setIsSelectedInvoice(const QString& value) { m_isSelectedInvoice = value; }
    QString invoiceHeader() const { return m_invoiceHeader; }
    void setInvoiceHeader(const QString& value) { m_invoiceHeader = value; }
    int yiManId() const { return m_yiManId; }
    void setYiManId(int value) { m_yiManId = value; }
    QString yiManString() const { return m_yiManString; }
    void setYiManString(const QString& value) { m_yiManString = value; }
    // Merged last, so an entry here replaces a field's pair or a contact entry of the same key.
    QVariantMap planDic() const { return m_planDic; }
    void setPlanDic(const QVariantMap& value) { m_planDic = value; }
    // Sent as "uuc" only when not 0; userCarId goes separately as "id", and neither depends on the
    // other.
    int userCar() const { return m_userCar; }
    void setUserCar(int value) { m_userCar = value; }
    int userCarId() const { return m_userCarId; }
    void setUserCarId(int value) { m_userCarId = value; }
    // Sent as "pci", the key from which the quote list's page header fills its pCarCityId.
    int sCityId() const { return m_sCityId; }
    void setSCityId(int value) { m_sCityId = value; }
    int hours() const { return m_hours; }
    void setHours(int value) { m_hours = value; }
    // Sent as "pai"; songAirId goes as "dai". Both are sent if both are set, so the caller sets
    // just the one its trip needs.
    int jieAirId() const { return m_jieAirId; }
    void setJieAirId(int value) { m_jieAirId = value; }
    int xiaPiontId() const { return m_xiaPiontId; }
    void setXiaPiontId(int value) { m_xiaPiontId = value; }
    int songAirId() const { return m_songAirId; }
    void setSongAirId(int value) { m_songAirId = value; }

    // The own pairs: the fields', then the contact entries, then the travel plans; a later
    // entry wins over an earlier one of the same key.
    QVariantMap DailyVelmoraOrderSubmit() const;

    void loading() override;

private:
    QString m_time;
    int m_carId = 0;
    int m_laiId = 0;
    int m_yeWuId = 0;
    int m_piontId = 0;
    int m_day = 0;
    Amount m_price;
    QVariantMap m_uiMsg;
    QString m_isSelectedInvoice;
    QString m_invoiceHeader;
    int m_yiManId = 0;
    QString m_yiManString;
    QVariantMap m_planDic;
    int m_userCar = 0;
    int m_userCarId = 0;
    int m_sCityId = 0;
    int m_hours = 0;
    int m_jieAirId = 0;
    int m_xiaPiontId = 0;
    int m_songAirId = 0;
};
