/*
 * Keeps quotes in the order they are added. description() calls each entry without a null check:
 * adding drops nulls, but a list given to setQuotationInfos must hold none.
 */
#include "selfdrive_search/models/SelfDriveInfo.h"

void SelfDriveInfo::addSelfDriveQuotationInfo(const std::shared_ptr<SelfDriveQuotationInfo>& quote)
{
    if (quote)
        m_quotationInfos.append(quote);
}

std::shared_ptr<SelfDriveQuotationInfo> SelfDriveInfo::quotationInfoAtIndex(int index) const
{
    // With no quotes, priorityQuotationInfo() therefore gets null.
    if (index < 0 || index >= m_quotationInfos.size())
        return nullptr;
    return m_quotationInfos.at(index);
}

QString SelfDriveInfo::description() const
{
    QString text;
    for (int i = 0; i < m_quotationInfos.size(); ++i) {
        text += QStringLiteral("\n----------------------第%1个报价信息-------------------------\n").arg(i + 1);
        text += m_quotationInfos.at(i)->description();
    }
    return text;
}
