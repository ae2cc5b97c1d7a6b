/*
 * Holds the search header as plain values between the code that fills it and the code that reads
 * it. Setters store what they are given without checking or converting it, and no setter touches
 * another field. Keeping ids in step with their names is therefore up to the caller.
 */
#pragma once

#include <QString>

// The search header a quote list page comes with: the places, date, time, colour and days of
// the search as the server understood it, and the service type it answered for. Filled by the
// quote search model; ids read leniently (0 when absent), texts as the reply gives them.
class DaijiaCarMessage
{
public:
    // A 0 here can mean that the id was absent from the reply or that the header was not filled
    // yet; the two look alike.
    int pCarCityId() const { return m_pCarCityId; }
    void setPCarCityId(int id) { m_pCarCityId = id; }
    QString pCarCityName() const { return m_pCarCityName; }
    void setPCarCityName(const QString& name) { m_pCarCityName = name; }
    int pCarPointId() const { return m_pCarPointId; }
    void setPCarPointId(int id) { m_pCarPointId = id; }
    QString pCarPointName() const { return m_pCarPointName; }
    void setPCarPointName(const QString& name) { m_pCarPointName = name; }
    // Date and time are two separate texts, kept unparsed, so a reader that needs a point in time
    // has to join and parse them itself.
    QString pCarDate() const { return m_pCarDate; }
    void setPCarDate(const QString& date) { m_pCarDate = date; }
    QString pCarTime() const { return m_pCarTime; }
    void setPCarTime(const QString& time) { m_pCarTime = time; }
    // A number held apart from the text in pCarTime(); setting one leaves the other unchanged.
    int pCarTimes() const { return m_pCarTimes; }
    void setPCarTimes(int times) { m_pCarTimes = times; }
    // Starts at 0, with a null colour name beside it.
    int carColorId() const { return m_carColorId; }
    void setCarColorId(int id) { m_carColorId = id; }
    QString carColorName() const { return m_carColorName; }
    void setCarColorName(const QString& name) { m_carColorName = name; }
    // "lut" of the reply's "oi".
    int lastUserTime() const { return m_lastUserTime; }
    void setLastUserTime(int time) { m_lastUserTime = time; }
    int day() const { return m_day; }
    void setDay(int days) { m_day = days; }
    // The reply's top-level "idt": "4", "6", "7" or "8".
    QString requestID() const { return m_requestID; }
    // Kept as text, so compare it with "4" and not with the number 4; it is null until set.
    void setRequestID(const QString& id) { m_requestID = id; }
    int dCarCityId() const { return m_dCarCityId; }
    void setDCarCityId(int id) { m_dCarCityId = id; }
    QString dCarCityName() const { return m_dCarCityName; }
    void setDCarCityName(const QString& name) { m_dCarCityName = name; }
    int dCarAirId() const { return m_dCarAirId; }
    void setDCarAirId(int id) { m_dCarAirId = id; }
    QString dCarAirName() const { return m_dCarAirName; }
    void setDCarAirName(const QString& name) { m_dCarAirName = name; }
    // Separate from dCarAirId(): filling one does not clear the other, so a header that is reused
    // can carry values from an earlier search.
    int pCarAirId() const { return m_pCarAirId; }
    void setPCarAirId(int id) { m_pCarAirId = id; }
    QString pCarAirName() const { return m_pCarAirName; }
    void setPCarAirName(const QString& name) { m_pCarAirName = name; }
    int dCarCityPointId() const { return m_dCarCityPointId; }
    void setDCarCityPointId(int id) { m_dCarCityPointId = id; }
    QString dCarCityPointName() const { return m_dCarCityPointName; }
    void setDCarCityPointName(const QString& name) { m_dCarCityPointName = name; }

private:
    // Numbers need these initialisers, as a plain int member would otherwise start undefined; the
    // QString members start null by themselves.
    int m_pCarCityId = 0;
    QString m_pCarCityName;
    int m_pCarPointId = 0;
    QString m_pCarPointName;
    QString m_pCarDate;
    QString m_pCarTime;
    int m_pCarTimes = 0;
    int m_carColorId = 0;
    QString m_carColorName;
    int m_lastUserTime = 0;
    int m_day = 0;
    QString m_requestID;
    int m_dCarCityId = 0;
    QString m_dCarCityName;
    int m_dCarAirId = 0;
    QString m_dCarAirName;
    int m_pCarAirId = 0;
    QString m_pCarAirName;
    int m_dCarCityPointId = 0;
    QString m_dCarCityPointName;
};
