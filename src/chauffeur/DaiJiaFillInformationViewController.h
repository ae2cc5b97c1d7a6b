#pragma once

#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

#include <memory>

class DaiJiaGetSourceDiscountsModel;
class DaijiaCarMessage;
class DaijiaDriveQuotationInfo;
class DaijiaRequestParam;

// "填写资料", the chauffeur order form as far as it goes for now: the booked car, its supplier
// and price. It holds all the quote page hands over for the form to come.
class DaiJiaFillInformationViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit DaiJiaFillInformationViewController(QObject* parent = nullptr);

    // The form over the screen's navigation stack, with what the booked quote brings.
    static void pushFrom(UIViewController* screen, const std::shared_ptr<DaijiaDriveQuotationInfo>& quote,
        const std::shared_ptr<DaijiaRequestParam>& param,
        const std::shared_ptr<DaiJiaGetSourceDiscountsModel>& discounts,
        const std::shared_ptr<DaijiaCarMessage>& header);

    std::shared_ptr<DaijiaDriveQuotationInfo> quotationInfo() const { return m_quotationInfo; }
    void setQuotationInfo(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote) { m_quotationInfo = quote; }
    std::shared_ptr<DaijiaRequestParam> requestParam() const { return m_requestParam; }
    void setRequestParam(const std::shared_ptr<DaijiaRequestParam>& param) { m_requestParam = param; }
    // The supplier's discounts; none for a platform quote.
    std::shared_ptr<DaiJiaGetSourceDiscountsModel> getSdisModel() const { return m_getSdisModel; }
    void setGetSdisModel(const std::shared_ptr<DaiJiaGetSourceDiscountsModel>& model) { m_getSdisModel = model; }
    std::shared_ptr<DaijiaCarMessage> daijiaCarMessage() const { return m_daijiaCarMessage; }
    void setDaijiaCarMessage(const std::shared_ptr<DaijiaCarMessage>& header) { m_daijiaCarMessage = header; }

    UILabel* carLabel() const { return m_carLabel; }
    UILabel* supplierLabel() const { return m_supplierLabel; }
    UILabel* priceLabel() const { return m_priceLabel; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<DaijiaDriveQuotationInfo> m_quotationInfo;
    std::shared_ptr<DaijiaRequestParam> m_requestParam;
    std::shared_ptr<DaiJiaGetSourceDiscountsModel> m_getSdisModel;
    std::shared_ptr<DaijiaCarMessage> m_daijiaCarMessage;
    QPointer<UILabel> m_carLabel;
    QPointer<UILabel> m_supplierLabel;
    QPointer<UILabel> m_priceLabel;
};
