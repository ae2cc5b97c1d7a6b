#pragma once

#include "platform/ui/UIViewController.h"

#include <QString>

// "核对订单": the booking of one car abroad, opened from the car list with the search's
// clid, the car, its supplier site and the pick-up country. For now it keeps what it was
// given; the booking steps come with the booking engine.
class OrderWViewController : public UIViewController
{
    Q_OBJECT
public:
    // initWithNibName:bundle: with neither.
    explicit OrderWViewController(QObject* parent = nullptr);

    int clid() const { return m_clid; }
    void setClid(int clid) { m_clid = clid; }
    int carId() const { return m_carId; }
    void setCarId(int carId) { m_carId = carId; }
    QString site() const { return m_site; }
    void setSite(const QString& site) { m_site = site; }
    QString countryId() const { return m_countryId; }
    void setCountryId(const QString& countryId) { m_countryId = countryId; }

protected:
    void viewDidLoad() override;

private:
    int m_clid = 0;
    int m_carId = 0;
    QString m_site;
    QString m_countryId;
};
