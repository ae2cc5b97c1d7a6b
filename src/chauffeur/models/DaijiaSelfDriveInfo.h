#pragma once

#include "chauffeur/models/DaijiaDriveQuotationInfo.h"

#include <QList>
#include <QString>

#include <memory>

// The quotations of one car model, in reply order: the list row shows the first, the car
// quote page one section per quotation.
class DaijiaSelfDriveInfo
{
public:
    // init: an empty list.
    DaijiaSelfDriveInfo();

    QList<std::shared_ptr<DaijiaDriveQuotationInfo>> quotationInfos() const { return m_quotationInfos; }
    void setQuotationInfos(const QList<std::shared_ptr<DaijiaDriveQuotationInfo>>& quotes)
    {
        m_quotationInfos = quotes;
    }

    // A missing quotation is ignored.
    void addDaijiaDriveQuotationInfo(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote);
    int quotationInfoCount() const { return static_cast<int>(m_quotationInfos.size()); }
    // Nothing for an index outside the list.
    std::shared_ptr<DaijiaDriveQuotationInfo> daijiaquotationInfoAtIndex(int index) const;
    // The first quotation, the one the list row shows; nothing for an empty group.
    std::shared_ptr<DaijiaDriveQuotationInfo> daijiapriorityQuotationInfo() const
    {
        return daijiaquotationInfoAtIndex(0);
    }

    // A numbered header line before each quotation's own description.
    QString description() const;

private:
    QList<std::shared_ptr<DaijiaDriveQuotationInfo>> m_quotationInfos;
};
