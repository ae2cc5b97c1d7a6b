#pragma once

#include "chauffeur/DaiJiaSearchFormController.h"

// The airport pick-up search form.
class AirportViewController : public DaiJiaSearchFormController
{
    Q_OBJECT
public:
    explicit AirportViewController(const QString& nibName = QString(), QObject* parent = nullptr);

    QString isAirportId() const { return serviceTypeId(); }
    void setIsAirportId(const QString& id) { setServiceTypeId(id); }
};
