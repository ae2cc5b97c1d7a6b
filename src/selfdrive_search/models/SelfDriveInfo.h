#pragma once

#include "selfdrive_search/models/SelfDriveQuotationInfo.h"

#include <QList>
#include <QString>

#include <memory>

// One car model of the result list with the quotes of the firms that have it, in reply
// order; the first is the one the list row shows.
class SelfDriveInfo
{
public:
    SelfDriveInfo() = default;

    QList<std::shared_ptr<SelfDriveQuotationInfo>> quotationInfos() const { return m_quotationInfos; }
    void setQuotationInfos(const QList<std::shared_ptr<SelfDriveQuotationInfo>>& quotes) { m_quotationInfos = quotes; }

    int quotationInfoCount() const { return static_cast<int>(m_quotationInfos.size()); }
    void addSelfDriveQuotationInfo(const std::shared_ptr<SelfDriveQuotationInfo>& quote);
    std::shared_ptr<SelfDriveQuotationInfo> quotationInfoAtIndex(int index) const;
    std::shared_ptr<SelfDriveQuotationInfo> priorityQuotationInfo() const { return quotationInfoAtIndex(0); }

    QString description() const;

private:
    QList<std::shared_ptr<SelfDriveQuotationInfo>> m_quotationInfos;
};
