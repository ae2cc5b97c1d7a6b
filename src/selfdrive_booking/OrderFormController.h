#pragma once

#include "core/booking/StoreSelector.h"
#include "core/foundation/Amount.h"
#include "core/model/MVTModelDelegate.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/HeaderFlickRule.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEdgeInsets.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "selfdrive_search/models/OrderDetails.h"
#include "selfdrive_search/models/ShopInfo.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class UIAlertView;
class UITextInput;

// "填写订单": the shared screen of the three channels' order forms. It heads the form with the
// car of the quote (hidden by a fast flick, back at the top), stacks the channel's sections
// in its scroll view and keeps the current price in the header and the bottom bar, whose
// buttons open the car's pictures and book through validateForm and submitForm.
class OrderFormController : public BaseViewController,
                            public MVTModelDelegate,
                            public UIAlertViewDelegate,
                            public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kPicturesTag = 1;
    static constexpr int kBookTag = 2;
    static constexpr double kHideHeaderSpeed = HeaderFlickRule::kHideSpeed;

    // initWithDetails: the form shares the record with the detail screen that made it.
    explicit OrderFormController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);
    ~OrderFormController() override;

    std::shared_ptr<OrderDetails> orderDetails() const { return m_orderDetails; }
    // Unreadable while the price cannot be read, and before the form learnt one.
    Amount currentPrice() const { return m_currentPrice.value_or(Amount()); }
    // Kept and shown; also before the view loads, which then keeps it. A figure that is no
    // price (unreadable, or a total of 0) shows "价格待确认" and the form books nothing until
    // a readable one arrives.
    void setCurrentPrice(const Amount& price);
    bool isPriceReadable() const;
    bool isHeaderHide() const { return m_isHeaderHide; }
    bool isBottomHide() const { return m_isBottomHide; }
    bool isDraggingEnd() const { return m_flickRule.isDraggingEnd(); }
    double timeDraggingEnd() const { return m_flickRule.timeDraggingEnd(); }
    QPointF contentOffsetDraggingEnd() const { return m_flickRule.contentOffsetDraggingEnd(); }

    // Outlets of the interface file.
    QWidget* vCarInfo() const { return m_vCarInfo; }
    UILabel* lblCarName() const { return m_lblCarName; }
    UILabel* lblCarBrand() const { return m_lblCarBrand; }
    UILabel* lblCompany() const { return m_lblCompany; }
    UILabel* lblRentDays() const { return m_lblRentDays; }
    UILabel* lblForegift() const { return m_lblForegift; }
    UILabel* lblRentCost() const { return m_lblRentCost; }
    UIImageView* imvCarPic() const { return m_imvCarPic; }
    UIScrollView* scrollView() const { return m_scrollView; }
    QWidget* vBottom() const { return m_vBottom; }
    UILabel* lblBottomPrice() const { return m_lblBottomPrice; }
    UIButton* btnBook() const { return m_btnBook; }
    UIButton* btnPictures() const { return m_btnPictures; }
    struct Outlets {
        QWidget* vCarInfo;
        UILabel* lblCarName;
        UILabel* lblCarBrand;
        UILabel* lblCompany;
        UILabel* lblRentDays;
        UILabel* lblForegift;
        UILabel* lblRentCost;
        UIImageView* imvCarPic;
        UIScrollView* scrollView;
        QWidget* vBottom;
        UILabel* lblBottomPrice;
        UIButton* btnBook;
        UIButton* btnPictures;
    };
    void setOutlets(const Outlets& outlets);

    void initCarInfo();
    void initCarPicture();
    virtual QString obtainCarPictureURL() const;

    StoreSelector* buildRentStoreSelectorWithSEL(std::function<void()> action);
    StoreSelector* buildReturnStoreSelectorWithSEL(std::function<void()> action);
    // The marker label gives the row its mark's text and colour and is released.
    StoreSelector* buildStoreSelectorWithSEL(std::function<void()> action, UILabel* inditor);
    void fillInScrollView(QWidget* view);
    // Only the top and left insets count.
    void fillInScrollViewWithInsets(QWidget* view, const UIEdgeInsets& insets);
    void willRemoveScrollSubview(const QList<QWidget*>& views);
    static void strokeView(QWidget* view);

    UIAlertView* alertShowWithTitle(
        const QString& title, const QString& message, const QString& cancel, const QString& other, int tag);
    // The failed model's network alert with "重试"; a request it would not send for want of
    // TLS gets the TLS text and "好" alone, as asking again cannot send it.
    UIAlertView* alertShowRetry(const MVTModel* model, int tag);
    UIAlertView* alertShowMessage(const QString& text);
    // A reply whose price cannot be read: the price waits to be confirmed, and "重试" asks
    // again through the alert's tag.
    UIAlertView* alertUnreadablePrice(int retryTag);

    void setBottomEnable(bool enable);
    void hideBottom();
    void showBottom();
    void hideHeader();
    void showHeader();
    void onClick(UIButton* sender);
    virtual bool validateForm() { return false; }
    virtual void submitForm() { }
    // Book only checks the price again: it may be live while the price waits to be confirmed,
    // as nothing is booked before a check names a readable one.
    virtual bool bookChecksPrice() const { return false; }
    static bool hasUserLogined();

    // The store rows, when the quote names a pick-up store.
    using ChooseStore = std::function<void(const std::shared_ptr<ShopInfo>& store)>;
    StoreSelector* rentStoreView() const { return m_rentStoreView; }
    StoreSelector* returnStoreView() const { return m_returnStoreView; }
    std::shared_ptr<ShopInfo> rentStore() const { return m_rentStore; }
    std::shared_ptr<ShopInfo> returnStore() const { return m_returnStore; }
    QList<std::shared_ptr<ShopInfo>> rentStoreArray() const { return m_rentStoreArray; }
    QList<std::shared_ptr<ShopInfo>> returnStoreArray() const { return m_returnStoreArray; }
    void chooseRentStore();
    void chooseReturnStore();
    // The picker's hand-back: the store is kept and its row shows it. A channel's form may
    // re-check its price after it.
    virtual void didChooseRentStore(const std::shared_ptr<ShopInfo>& store);
    virtual void didChooseReturnStore(const std::shared_ptr<ShopInfo>& store);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    // Under memory pressure a form that is not shown drops its view; the next view() builds it
    // again with the same quote and price.
    void didReceiveMemoryWarning() override;

protected:
    void viewDidLoad() override;
    // A message of the form (the deposit's terms) says nothing over the screen that follows.
    void viewWillDisappear(bool animated) override;
    // The bar stays at the bottom of the screen, the sections' view between it and the header.
    void viewDidLayoutSubviews() override;
    void viewDidUnload() override;
    // The quote's store lists, first of each chosen, unless already taken. The return list is
    // the quote's return stores when it has any, else the pick-up list.
    void initStores();
    // The two store rows, first of each list chosen, appended to the scroll view.
    void fillInStoreRows();
    // The saved drivers in picker mode; the chosen one comes back through the form's updateUser.
    void applyUserInfo();
    // The "常用提车人信息" row that opens them, appended to the scroll view at the form's insets.
    UIButton* addApplyUserInfoButton(const UIEdgeInsets& insets);
    // The booked order's details pushed over the form, as after a success; also for the order a
    // lost answer was found as.
    void showBookedOrder(const QString& orderNo, const QString& mobile);
    // The keyboard bar's answers of every channel's form: the edited field comes up 20 points
    // below the top of the sections (header hidden), and the offset goes back within the content.
    void keyboardShownForField(UITextInput* field);
    void keyboardHidden();

private:
    void showPrice();
    // Book is live only with a readable price or to check it again, unless the form took it
    // away itself.
    void showBookEnabled();
    UIScrollView* liveScrollView() const;
    void animateFrames(const QList<QPair<QWidget*, QRect>>& frames);
    static void showStore(StoreSelector* row, const std::shared_ptr<ShopInfo>& store);
    void chooseStore(ChooseStore action, bool isRet, const std::shared_ptr<ShopInfo>& store,
        const QList<std::shared_ptr<ShopInfo>>& stores);

    std::shared_ptr<OrderDetails> m_orderDetails;
    // None until the quote's total or a price of the channel's is set.
    std::optional<Amount> m_currentPrice;
    bool m_bookEnabled = true;
    bool m_isHeaderHide = false;
    bool m_isBottomHide = false;
    HeaderFlickRule m_flickRule;

    QPointer<QWidget> m_vCarInfo;
    QPointer<UILabel> m_lblCarName;
    QPointer<UILabel> m_lblCarBrand;
    QPointer<UILabel> m_lblCompany;
    QPointer<UILabel> m_lblRentDays;
    QPointer<UILabel> m_lblForegift;
    QPointer<UILabel> m_lblRentCost;
    QPointer<UIImageView> m_imvCarPic;
    QPointer<UIScrollView> m_scrollView;
    // The same scroll view, read without a cast while it is being destroyed.
    QPointer<QObject> m_scrollObject;
    QPointer<QWidget> m_vBottom;
    QPointer<UILabel> m_lblBottomPrice;
    QPointer<UIButton> m_btnBook;
    QPointer<UIButton> m_btnPictures;

    QPointer<StoreSelector> m_rentStoreView;
    QPointer<StoreSelector> m_returnStoreView;
    std::shared_ptr<ShopInfo> m_rentStore;
    std::shared_ptr<ShopInfo> m_returnStore;
    QList<std::shared_ptr<ShopInfo>> m_rentStoreArray;
    QList<std::shared_ptr<ShopInfo>> m_returnStoreArray;
};
