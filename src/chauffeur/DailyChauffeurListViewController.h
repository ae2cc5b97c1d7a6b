#pragma once

#include "chauffeur/DaiJiaSearchFormController.h"

// The daily-chauffeur search form.
class DailyChauffeurListViewController : public DaiJiaSearchFormController
{
    Q_OBJECT
public:
    explicit DailyChauffeurListViewController(const QString& nibName = QString(), QObject* parent = nullptr);

    QString isDailyId() const { return serviceTypeId(); }
    void setIsDailyId(const QString& id) { setServiceTypeId(id); }
};
