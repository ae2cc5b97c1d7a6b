#pragma once

#include "chauffeur/views/TripHeaderParts.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// What the two airport trip headers share: the boarding and alighting rows with their cities,
// and the date and time. Each header adds the airport or district of its own end.
class AirportTripHeader : public QWidget
{
    Q_OBJECT
public:
    explicit AirportTripHeader(QWidget* parent = nullptr);

    UILabel* isShangcheCity() const { return m_isShangcheCity; }
    void setIsShangcheCity(UILabel* label) { m_isShangcheCity = label; }
    UILabel* isXiacheCity() const { return m_isXiacheCity; }
    void setIsXiacheCity(UILabel* label) { m_isXiacheCity = label; }
    UILabel* isDate() const { return m_isDate; }
    void setIsDate(UILabel* label) { m_isDate = label; }
    UILabel* isTime() const { return m_isTime; }
    void setIsTime(UILabel* label) { m_isTime = label; }
    QWidget* isView1() const { return m_isView1; }
    void setIsView1(QWidget* view) { m_isView1 = view; }
    QWidget* isView2() const { return m_isView2; }
    void setIsView2(QWidget* view) { m_isView2 = view; }

    void setShangcheCity(const QString& text) { TripHeaderParts::show(m_isShangcheCity, text); }
    void setXiacheCity(const QString& text) { TripHeaderParts::show(m_isXiacheCity, text); }
    void setDate(const QString& text) { TripHeaderParts::show(m_isDate, text); }
    void setTime(const QString& text) { TripHeaderParts::show(m_isTime, text); }

protected:
    // Lays the rows out and takes the shared outlets; the header takes the two places.
    TripHeaderParts::AirportRows buildRows();

private:
    QPointer<UILabel> m_isShangcheCity;
    QPointer<UILabel> m_isXiacheCity;
    QPointer<UILabel> m_isDate;
    QPointer<UILabel> m_isTime;
    QPointer<QWidget> m_isView1;
    QPointer<QWidget> m_isView2;
};
