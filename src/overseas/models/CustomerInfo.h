#pragma once

#include "places/models/Region.h"

#include <QString>

// The contact of an overseas booking. firstName is the surname, lastName the given name, both
// in Chinese characters; countryCode and userName are left empty by the booking form.
class CustomerInfo
{
public:
    // The country of residence starts as 中国.
    CustomerInfo();

    // The first failing rule's text goes into message; the site does not change the rules.
    bool validateInfo(const QString& site = QString());
    // The whole text is one address whose last domain label has two letters or more.
    static bool isValidateEmail(const QString& text);

    Region country() const { return m_country; }
    void setCountry(const Region& country) { m_country = country; }
    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString& code) { m_countryCode = code; }
    QString city() const { return m_city; }
    void setCity(const QString& city) { m_city = city; }
    QString lastName() const { return m_lastName; }
    void setLastName(const QString& name) { m_lastName = name; }
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString& name) { m_firstName = name; }
    QString userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& phone) { m_phone = phone; }
    QString email() const { return m_email; }
    void setEmail(const QString& email) { m_email = email; }
    QString message() const { return m_message; }

    // A Latin letter, or one of the signs between "Z" and "a", is no Chinese name.
    static bool holdsLatin(const QString& name);

private:
    Region m_country;
    QString m_countryCode;
    QString m_city;
    QString m_lastName;
    QString m_firstName;
    QString m_userName;
    QString m_phone;
    QString m_email;
    QString m_message;
};
