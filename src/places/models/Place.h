#pragma once

#include <QString>

// A point of a route with a name and a description, as a pin of the route map shows it.
class Place
{
public:
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }

private:
    QString m_name;
    QString m_description;
    double m_latitude = 0;
    double m_longitude = 0;
};
