#pragma once

#include "chauffeur/DaiJiaSearchFormController.h"

// The airport drop-off search form.
class UnderAirportViewController : public DaiJiaSearchFormController
{
    Q_OBJECT
public:
    explicit UnderAirportViewController(const QString& nibName = QString(), QObject* parent = nullptr);

    QString isAirportId() const { return serviceTypeId(); }
    void setIsAirportId(const QString& id) { setServiceTypeId(id); }
};
