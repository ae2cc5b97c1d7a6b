#pragma once

#include "chauffeur/DaiJiaSearchFormController.h"

// The wedding-car search form.
class WeddingViewController : public DaiJiaSearchFormController
{
    Q_OBJECT
public:
    explicit WeddingViewController(const QString& nibName = QString(), QObject* parent = nullptr);

    QString isWeddingId() const { return serviceTypeId(); }
    void setIsWeddingId(const QString& id) { setServiceTypeId(id); }
};
