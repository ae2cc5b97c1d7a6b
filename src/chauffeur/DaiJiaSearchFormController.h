#pragma once

#include "core/ui/BaseViewController.h"

#include <QString>

// What the four chauffeur search forms share from their making on: the title, the service
// type id that their quote searches send, and the mark that makes the first appearance
// restore the last search.
class DaiJiaSearchFormController : public BaseViewController
{
    Q_OBJECT
public:
    bool isFirstAppear() const { return m_firstAppear; }
    void setFirstAppear(bool firstAppear) { m_firstAppear = firstAppear; }

protected:
    DaiJiaSearchFormController(
        const QString& nibName, const QString& title, const QString& serviceTypeId, QObject* parent);

    QString serviceTypeId() const { return m_serviceTypeId; }
    void setServiceTypeId(const QString& serviceTypeId) { m_serviceTypeId = serviceTypeId; }

private:
    QString m_serviceTypeId;
    bool m_firstAppear = true;
};
