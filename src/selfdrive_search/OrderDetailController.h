#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/ui/HeaderFlickRule.h"
#include "core/ui/IndicatorView.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIViewController.h"
#include "selfdrive_search/QuoteCarHeader.h"
#include "selfdrive_search/models/OrderDetails.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <memory>
class OrderItem;
class ShopInfo;

// "订单详情": one firm's quote in full before booking - the period, the day-by-day prices,
// the limits, the discount, the extra services and the stores - with the total at the
// bottom. Booking opens the order form of the quote's channel, or offers a call for firms
// without one and tells the interface service what the user chose.
class OrderDetailController : public UIViewController,
                              public MVTModelDelegate,
                              public UIAlertViewDelegate,
                              public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRetryAlertTag = 1;
    static constexpr int kCallAlertTag = 2;
    // Points per millisecond an upward flick must pass to hide the car header.
    static constexpr double kHideHeaderSpeed = HeaderFlickRule::kHideSpeed;

    explicit OrderDetailController(QObject* parent = nullptr);
    ~OrderDetailController() override;

    std::shared_ptr<SelfDriveQuotationInfo> quotationInfo() const { return m_quotationInfo; }
    void setQuotationInfo(const std::shared_ptr<SelfDriveQuotationInfo>& quote) { m_quotationInfo = quote; }
    std::shared_ptr<SelfDriveRequestParam> requestParam() const { return m_requestParam; }
    void setRequestParam(const std::shared_ptr<SelfDriveRequestParam>& param) { m_requestParam = param; }
    // Made once, when the view first loads; an order form may keep it after the screen goes.
    std::shared_ptr<OrderDetails> orderDetails() const { return m_orderDetails; }

    // The number as dialled: "-" and blanks dropped, cut at the first character that is not
    // a digit, a leading "+", "," or ";"; nothing when no digit is left.
    static QString dialNumber(const QString& phone);

    // (Re)starts the record, or shows what it already holds.
    void load();
    void retry();
    void showCallAlert();
    void makeCall();
    // Tells the interface service which button of the call offer was chosen.
    void record(int choice);
    // The button actions.
    void book();
    void viewCarSeriesPictures();

    bool isHeaderHidden() const { return m_headerHidden; }
    bool isDraggingEnd() const { return m_flickRule.isDraggingEnd(); }
    QRectF originalBodyRect() const { return m_originalBodyRect; }
    QRectF originalHeaderRect() const { return m_originalHeaderRect; }
    IndicatorView* indicatorView() const { return m_indicatorView; }
    // The placed sections, top to bottom.
    QList<QWidget*> sections() const;

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    // Outlets of the interface file.
    QWidget* vCarInfo() const { return m_vCarInfo; }
    void setVCarInfo(QWidget* view) { m_vCarInfo = view; }
    UIImageView* imvCarPic() const { return m_car.picture; }
    UILabel* lblCarName() const { return m_car.name; }
    UILabel* lblCarBrand() const { return m_car.brand; }
    UILabel* lblCarModel() const { return m_car.model; }
    UIButton* btnCarPictures() const { return m_car.pictures; }
    // The car's picture, name, brand, model line and car-pictures button.
    void setCarHeader(const QuoteCarHeader::Views& car);
    UILabel* lblCompany() const { return m_lblCompany; }
    void setLblCompany(UILabel* label) { m_lblCompany = label; }
    UILabel* lblStoreCount() const { return m_lblStoreCount; }
    void setLblStoreCount(UILabel* label) { m_lblStoreCount = label; }
    UILabel* lblMessage() const { return m_lblMessage; }
    void setLblMessage(UILabel* label) { m_lblMessage = label; }
    UILabel* lblForegift() const { return m_lblForegift; }
    void setLblForegift(UILabel* label) { m_lblForegift = label; }
    UILabel* lblTotalCost() const { return m_lblTotalCost; }
    void setLblTotalCost(UILabel* label) { m_lblTotalCost = label; }
    UIButton* btnBook() const { return m_btnBook; }
    void setBtnBook(UIButton* button);
    UILabel* lblBookType() const { return m_lblBookType; }
    void setLblBookType(UILabel* label) { m_lblBookType = label; }
    UIScrollView* scrollView() const { return m_scrollView; }
    void setScrollView(UIScrollView* view);
    QWidget* vBottom() const { return m_vBottom; }
    void setVBottom(QWidget* view) { m_vBottom = view; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override { layoutInterfaceViews(); }

private:
    void layoutInterfaceViews();
    void updateBottomInfo();
    void showMessage(const QString& text);
    void hideMessage();
    void generateContentViews();
    // The quote the user sees: the detail's copy once it has loaded, the list's until then, so
    // that every section, the bottom bar and the telephone record agree with one another.
    std::shared_ptr<SelfDriveQuotationInfo> shownQuote() const;
    void placeSection(QWidget* section, int gap);
    QWidget* rentInfoView() const;
    OrderItem* priceDetails() const;
    QWidget* discountView() const;
    OrderItem* extraServices() const;
    OrderItem* storesViewWithName(const QString& name, const QList<std::shared_ptr<ShopInfo>>& shops);
    void hideHeader();
    void showHeader();
    void animateFrames(const QRect& header, const QRect& body);

    HeaderFlickRule m_flickRule;
    QuoteCarHeader::Views m_car;
    QPointer<UILabel> m_lblCompany;
    QPointer<UILabel> m_lblStoreCount;
    QPointer<UILabel> m_lblMessage;
    QPointer<UILabel> m_lblForegift;
    QPointer<UILabel> m_lblTotalCost;
    QPointer<UIButton> m_btnBook;
    QPointer<UIScrollView> m_scrollView;
    QPointer<QWidget> m_vCarInfo;
    QPointer<QWidget> m_vBottom;
    QPointer<UILabel> m_lblBookType;
    std::shared_ptr<SelfDriveQuotationInfo> m_quotationInfo;
    std::shared_ptr<SelfDriveRequestParam> m_requestParam;
    std::shared_ptr<OrderDetails> m_orderDetails;
    QPointer<IndicatorView> m_indicatorView;
    QRectF m_originalBodyRect;
    QRectF m_originalHeaderRect;
    bool m_headerHidden = false;
};
