#pragma once

#include <QString>

// One driver of an overseas booking: 1 the driver, 2 the second, 3 the third. firstName is the
// surname, lastName the given name. Only a selected driver is checked.
class DriverInfo
{
public:
    // initWithDriverType:
    explicit DriverInfo(int driverType = 0);
    // initWithTitle:firstName:lastName:driverType:
    DriverInfo(const QString& title, const QString& firstName, const QString& lastName, int driverType);

    bool validateInfo();
    // "驾驶员", "副驾驶", "副驾驶2"; nothing for another type.
    QString driverLabel() const;

    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    int driverType() const { return m_driverType; }
    void setDriverType(int type) { m_driverType = type; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString& name) { m_firstName = name; }
    QString lastName() const { return m_lastName; }
    void setLastName(const QString& name) { m_lastName = name; }
    QString licence() const { return m_licence; }
    void setLicence(const QString& licence) { m_licence = licence; }
    QString message() const { return m_message; }

private:
    bool m_selected = false;
    int m_driverType = 0;
    QString m_title = QStringLiteral("Mr.");
    QString m_firstName;
    QString m_lastName;
    QString m_licence;
    QString m_message;
};
