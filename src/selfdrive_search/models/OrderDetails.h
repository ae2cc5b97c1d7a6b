#pragma once

#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "core/model/MVTModel.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

// The detail of one chosen quote: the day prices, the extra services, the booking
// telephone, and a copy of the quote refreshed with the detail's car data, costs and
// shops (the result list's record is never touched). Booking hands this object to the
// order form of the quote's channel. Answers 0, 1 (refused or unreadable, the text in
// message()) or -1 (no reply).
class OrderDetails : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OrderDetails(QObject* parent = nullptr);
    // initWithRequestParam:withQuotationInfo:
    OrderDetails(const std::shared_ptr<SelfDriveRequestParam>& requestParam,
        const std::shared_ptr<SelfDriveQuotationInfo>& quotationInfo, QObject* parent = nullptr);

    std::shared_ptr<SelfDriveRequestParam> requestParam() const { return m_requestParam; }
    void setRequestParam(const std::shared_ptr<SelfDriveRequestParam>& param) { m_requestParam = param; }
    std::shared_ptr<SelfDriveQuotationInfo> quotationInfo() const { return m_quotationInfo; }
    // Keeps a copy, so that the detail changes only this object's quote.
    void setQuotationInfo(const std::shared_ptr<SelfDriveQuotationInfo>& quote);
    bool success() const { return m_success; }
    void setSuccess(bool success) { m_success = success; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    qint32 days() const { return m_days; }
    void setDays(qint32 days) { m_days = days; }
    QString orderPhoneNo() const { return m_orderPhoneNo; }
    void setOrderPhoneNo(const QString& phone) { m_orderPhoneNo = phone; }
    bool isOutDated() const { return m_isOutDated; }
    void setIsOutDated(bool outDated) { m_isOutDated = outDated; }
    // One dictionary per rental day, as the server sent it.
    QVariantList priceDetails() const { return m_priceDetails; }
    void setPriceDetails(const QVariantList& details) { m_priceDetails = details; }
    QVariantList extraServices() const { return m_extraServices; }
    void setExtraServices(const QVariantList& services) { m_extraServices = services; }

    void load() override;
    QString generateQueryString() const;

    // "yyyy-MM-dd HH:mm" of the search's day and time; nothing when either is missing.
    QString rentDate() const;
    QString returnDate() const;
    QString rentCityId() const;
    QString returnCityId() const;
    QString selfDriveId() const;
    qint32 companyId() const;
    qint32 discountId() const;
    // The search's card ids, "2,19" when it has none.
    QString cards() const;
    // The membership level the search's company filter gives the quote's firm, "10" by default.
    QString companyLevel() const;

    int priceDetailsCount() const { return static_cast<int>(m_priceDetails.size()); }
    QString dateAtPriceDetailsIndex(int index) const;
    float miliageAtPriceDetailsIndex(int index) const;
    SignedAmount insuranceAtPriceDetailsIndex(int index) const;
    SignedAmount rentPriceAtPriceDetailsIndex(int index) const;
    // "超时", "周中", "周末" or "节假日"; nothing for any other kind.
    QString rentTypeAtPriceDetailsIndex(int index) const;
    QVariant objectAtPriceDetailsIndex(int index, const QString& key) const;

    int extraServicesCount() const { return static_cast<int>(m_extraServices.size()); }
    QVariant idAtServicesIndex(int index) const;
    QVariant nameAtServicesIndex(int index) const;
    QVariant priceAtServicesIndex(int index) const;
    QVariant introduceAtServicesIndex(int index) const;
    QVariant objectAtExtraServicesIndex(int index, const QString& key) const;

    void response(int code) override;
    // The reply read into the record; the result it answers (0 or 1).
    int parseReply(const QByteArray& body) override;

private:
    SignedAmount amountAtPriceDetailsIndex(int index, const QString& key) const;
    void parseQuotation(const QVariantMap& data, const std::shared_ptr<CostInfo>& cost);
    void refuse(const QString& message);

    std::shared_ptr<SelfDriveRequestParam> m_requestParam;
    std::shared_ptr<SelfDriveQuotationInfo> m_quotationInfo;
    bool m_success = false;
    QString m_message;
    qint32 m_days = 0;
    QString m_orderPhoneNo;
    bool m_isOutDated = false;
    QVariantList m_priceDetails;
    QVariantList m_extraServices;
};
