/*
 * Holds the process's current settings as plain strings and 32-bit numbers behind getters and
 * setters. instance() gives the shared object, which cannot be copied or moved. The property table
 * exposes the same getters and setters to the meta-object system, and description() has its text
 * built from that table. The setters check nothing and announce nothing, so a reader has to ask
 * again to see a change.
 */
#pragma once

#include <QMetaObject>
#include <QString>

// Process-wide settings held in memory only (located city, connection kind, position, push token, hash code).
// One instance per process; fields are read and written on the user-interface thread.
class MVTSetting
{
    // Gives the class a staticMetaObject without QObject as a base, which ObjectExt::describe
    // needs. The order of the properties below is the order of the pairs in description(), and a
    // field without a property does not appear there.
    Q_GADGET
    Q_PROPERTY(QString currCityId READ currCityId WRITE setCurrCityId)
    Q_PROPERTY(QString currCityName READ currCityName WRITE setCurrCityName)
    Q_PROPERTY(QString currOnlineType READ currOnlineType WRITE setCurrOnlineType)
    Q_PROPERTY(QString currUserPosition READ currUserPosition WRITE setCurrUserPosition)
    Q_PROPERTY(QString currDeviceToken READ currDeviceToken WRITE setCurrDeviceToken)
    Q_PROPERTY(QString currHashCode READ currHashCode WRITE setCurrHashCode)
    Q_PROPERTY(uint rentCityId READ rentCityId WRITE setRentCityId)
    Q_PROPERTY(uint returnCityId READ returnCityId WRITE setReturnCityId)
    Q_PROPERTY(QString rentCityName READ rentCityName)
    Q_PROPERTY(QString returnCityName READ returnCityName)
    Q_PROPERTY(QString rentTime READ rentTime)
    Q_PROPERTY(QString returnTime READ returnTime)
    Q_PROPERTY(uint rentTimestamp READ rentTimestamp WRITE setRentTimestamp)
    Q_PROPERTY(uint returnTimestamp READ returnTimestamp WRITE setReturnTimestamp)

public:
    // The one object, made on first use (thread-safe) and never destroyed.
    static MVTSetting& instance();

    QString currCityId() const { return m_currCityId; }
    // Id and name are stored apart: setting one leaves the other as it was, so a change of city
    // takes both setters.
    void setCurrCityId(const QString& value) { m_currCityId = value; }
    QString currCityName() const { return m_currCityName; }
    void setCurrCityName(const QString& value) { m_currCityName = value; }
    // "WiFi", "WWAN" or "".
    QString currOnlineType() const { return m_currOnlineType; }
    void setCurrOnlineType(const QString& value) { m_currOnlineType = value; }
    QString currUserPosition() const { return m_currUserPosition; }
    void setCurrUserPosition(const QString& value) { m_currUserPosition = value; }
    QString currDeviceToken() const { return m_currDeviceToken; }
    void setCurrDeviceToken(const QString& value) { m_currDeviceToken = value; }
    QString currHashCode() const { return m_currHashCode; }
    void setCurrHashCode(const QString& value) { m_currHashCode = value; }
    quint32 rentCityId() const { return m_rentCityId; }
    // Changes the number alone; rentCityName() is not looked up from it.
    void setRentCityId(quint32 value) { m_rentCityId = value; }
    quint32 returnCityId() const { return m_returnCityId; }
    void setReturnCityId(quint32 value) { m_returnCityId = value; }
    // Read-only; nothing writes them, so they stay "".
    QString rentCityName() const { return m_rentCityName; }
    QString returnCityName() const { return m_returnCityName; }
    QString rentTime() const { return m_rentTime; }
    QString returnTime() const { return m_returnTime; }
    quint32 rentTimestamp() const { return m_rentTimestamp; }
    // Likewise a bare number: rentTime() is not derived from it.
    void setRentTimestamp(quint32 value) { m_rentTimestamp = value; }
    quint32 returnTimestamp() const { return m_returnTimestamp; }
    void setReturnTimestamp(quint32 value) { m_returnTimestamp = value; }

    // ObjectExt::describe of the settings.
    QString description() const;

private:
    // Private, so that code outside the class has to go through instance().
    MVTSetting() = default;
    Q_DISABLE_COPY_MOVE(MVTSetting)

    // Texts start as "" (not absent), numbers as 0.
    QString m_currCityId = QStringLiteral("");
    QString m_currCityName = QStringLiteral("");
    QString m_currOnlineType = QStringLiteral("");
    QString m_currUserPosition = QStringLiteral("");
    QString m_currDeviceToken = QStringLiteral("");
    QString m_currHashCode = QStringLiteral("");
    // 0 also stands for "not set yet": nothing here records whether a setter has been called.
    quint32 m_rentCityId = 0;
    quint32 m_returnCityId = 0;
    QString m_rentCityName = QStringLiteral("");
    QString m_returnCityName = QStringLiteral("");
    QString m_rentTime = QStringLiteral("");
    QString m_returnTime = QStringLiteral("");
    quint32 m_rentTimestamp = 0;
    quint32 m_returnTimestamp = 0;
};
