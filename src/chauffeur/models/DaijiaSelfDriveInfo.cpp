/*
 * Keeps the quotations of one car in the order they were added and gives them back by position or
 * as one text.
 */
#include "chauffeur/models/DaijiaSelfDriveInfo.h"

DaijiaSelfDriveInfo::DaijiaSelfDriveInfo()
{
    // Reserving sets aside room only: the count stays 0 until a quotation is added.
    m_quotationInfos.reserve(2);
}

void DaijiaSelfDriveInfo::addDaijiaDriveQuotationInfo(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote)
{
    if (quote)
        m_quotationInfos.append(quote);
}

std::shared_ptr<DaijiaDriveQuotationInfo> DaijiaSelfDriveInfo::daijiaquotationInfoAtIndex(int index) const
{
    // QList::at() needs a valid index, so the range is tested first; with an empty list even index
    // 0 stops here, as 0 >= 0.
    if (index < 0 || index >= m_quotationInfos.size())
        return nullptr;
    return m_quotationInfos.at(index);
}

QString DaijiaSelfDriveInfo::description() const
{
    QString text;
    for (int i = 0; i < m_quotationInfos.size(); ++i) {
        // Positions count from 0 but headers from 1, so the entry at 0 is headed 第1个.
        text += QStringLiteral("\n----------------------第%1个报价信息-------------------------\n").arg(i + 1);
        text += m_quotationInfos.at(i)->description();
    }
    return text;
}
