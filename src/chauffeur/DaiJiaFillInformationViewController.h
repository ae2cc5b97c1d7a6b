#pragma once

#include "chauffeur/DaijiaFormLayout.h"
#include "core/forms/PayItem.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "core/ui/HeaderFlickRule.h"
#include "core/ui/KeyboardToolBarHelperDelegate.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <memory>

class ActionSheetPicker;
class DaiJiaGetSourceDiscountsModel;
class DaijiaCarMessage;
class DaijiaConfigModel;
class DaijiaDiscountBlock;
class DaijiaDriveQuotationInfo;
class DaijiaItinerary;
class DaijiaOrderBooking;
class DaijiaRequestParam;
class KeyboardToolbarHelper;
class OrderLoginGate;
class UIAlertView;
struct DaijiaFormChoices;

// "填写资料": the form on which one chauffeur quote is booked. A fixed car header, a body built
// once the configuration arrived (its sections depend on the service type and the quote's
// source) and a price bar with the Book button. The itinerary and the contact side with the
// booking are classes of their own; this screen holds the options and hands them over.
class DaiJiaFillInformationViewController : public UIViewController,
                                            public MVTModelDelegate,
                                            public KeyboardToolBarHelperDelegate,
                                            public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kConfigCode = 1;
    static constexpr double kHeaderSeconds = 0.3;

    explicit DaiJiaFillInformationViewController(QObject* parent = nullptr);
    ~DaiJiaFillInformationViewController() override;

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

    // Outlets of the interface file.
    struct Outlets {
        QWidget* vCarInfo = nullptr;
        UIImageView* imvCarPic = nullptr;
        UILabel* lblCarName = nullptr;
        UILabel* lblCarBrand = nullptr;
        UILabel* lblCarModel = nullptr;
        UILabel* lblCompany = nullptr;
        UIScrollView* scrollView = nullptr;
        QWidget* vTotalView = nullptr;
        UILabel* lblTotalCost = nullptr;
        UILabel* lblnewTotalCost = nullptr;
        QWidget* sknewView = nullptr;
        UIButton* btnBook = nullptr;
    };
    void setOutlets(const Outlets& outlets);
    QWidget* vCarInfo() const { return m_vCarInfo; }
    UIImageView* imvCarPic() const { return m_imvCarPic; }
    UILabel* lblCarName() const { return m_lblCarName; }
    UILabel* lblCarBrand() const { return m_lblCarBrand; }
    UILabel* lblCarModel() const { return m_lblCarModel; }
    UILabel* lblCompany() const { return m_lblCompany; }
    UIScrollView* scrollView() const { return m_scrollView; }
    QWidget* vTotalView() const { return m_vTotalView; }
    UILabel* lblTotalCost() const { return m_lblTotalCost; }
    UILabel* lblnewTotalCost() const { return m_lblnewTotalCost; }
    QWidget* sknewView() const { return m_sknewView; }
    UIButton* btnBook() const { return m_btnBook; }

    DaijiaItinerary* itinerary() const { return m_itinerary; }
    DaijiaOrderBooking* booking() const { return m_booking; }
    OrderLoginGate* loginGate() const { return m_gate; }
    DaijiaConfigModel* configModel() const { return m_configModel.get(); }
    const DaijiaFormLayout& layout() const { return m_layout; }
    TimeActionSheetPicker* timeActionSheetPicker() const { return m_timeActionSheetPicker; }
    bool isDaijiaConfig() const { return m_isDaijiaConfig; }
    // Whether the body was built.
    bool hasBody() const { return m_hasBody; }

    // The discount block.
    DaijiaDiscountBlock* discountBlock() const { return m_discounts; }
    QWidget* youHuiView() const;
    UILabel* getSdisLabel() const;
    UIButton* btnDiscChoose() const;
    ActionSheetPicker* discountPicker() const;
    QString isgetSdisId() const;
    QString discountsDate() const;

    // The option rows.
    PayItem* invoiceItem() const { return m_invoiceItem; }
    PayItem* invoiceAddrItem() const { return m_invoiceAddrItem; }
    PayItem* airItem() const { return m_airItem; }
    QList<PayItem*> spareItems() const;
    bool isInvoiceSelected() const { return m_isInvoiceSelected; }
    QString invoiceHeader() const { return m_invoiceHeader; }
    bool isInvoiceAddrSelected() const { return m_isInvoiceAddrSelected; }
    QString invoiceAddr() const { return m_invoiceAddr; }
    QString iseSelected() const { return m_iseSelected; }
    bool isSelectedAir() const { return m_isSelectedAir; }
    QString isAirNei() const { return m_isAirNei; }

    bool isHeaderHide() const { return m_isHeaderHide; }
    QRectF orginalHeaderFrame() const { return m_orginalHeaderFrame; }
    QRectF orginalScrollFrame() const { return m_orginalScrollFrame; }
    const HeaderFlickRule& flickRule() const { return m_flickRule; }

    // The configuration, once the user is signed in or went on without.
    void daijiaConfig();
    void generateViews();
    void setCarPictures();
    void setCarInfo();
    void updateBottomInfo();
    // The re-check found another price: the old one struck, the new one beside it.
    void showChangedPrice(const QString& oPice, const QString& nPice);
    // Book is live once the body exists and only with a readable price, for a quote the form
    // can book.
    void showBookEnabled(bool enabled);
    // Why the form cannot book this quote, in words that say how to book it; empty when it can.
    QString unbookableText() const;
    // That text over the form's body; null for a quote the form books.
    UILabel* unbookableLabel() const { return m_unbookableLabel; }
    void addZhuyiLab();
    void genInvoice();
    void genInvoiceAddr();
    void isAirPan();
    void genVelmoraSpares();
    void didSelectInvoice(PayItem* item);
    void didSelectInvoiceAddr(PayItem* item);
    void didSelectAir(PayItem* item);
    void didSelectSpare(PayItem* item);
    void hideHeader();
    void showHeader();
    void viewCarSeriesPictures();
    void actionSheetDone(TimeActionSheetPicker* picker);
    // Every alert of the form: one "好" button.
    UIAlertView* alert(const QString& title, const QString& msg);
    // What the form holds for the booking, from its rows and the itinerary.
    DaijiaFormChoices formChoices() const;
    void book();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;
    void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    // The screen mode on which the header never collapses.
    static bool isTallScreen();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidUnload() override;
    void viewDidLayoutSubviews() override { placeBottomBar(); }

private:
    void placeBottomBar();
    void addTripHeader();
    // An orange notice across the body, next in the layout.
    UILabel* addNotice(const QString& notice);
    void addTips();
    void addItinerarySections();
    void addContactSections();
    void addSpareSection();
    // A row of the form's option style (a tick, a text entry unless told plain), placed at 10.
    PayItem* addOptionRow(const QString& title, const QString& hint, const QString& text, bool ticked,
        void (DaiJiaFillInformationViewController::*action)(PayItem*));
    void placeRow(PayItem* row, qreal left);
    void tickFromRow(PayItem* item, bool& flag, QString& text);
    void detachModels();
    QString type() const;
    int source() const;

    std::shared_ptr<DaijiaDriveQuotationInfo> m_quotationInfo;
    std::shared_ptr<DaijiaRequestParam> m_requestParam;
    std::shared_ptr<DaiJiaGetSourceDiscountsModel> m_getSdisModel;
    std::shared_ptr<DaijiaCarMessage> m_daijiaCarMessage;

    QPointer<QWidget> m_vCarInfo;
    QPointer<UIImageView> m_imvCarPic;
    QPointer<UILabel> m_lblCarName;
    QPointer<UILabel> m_lblCarBrand;
    QPointer<UILabel> m_lblCarModel;
    QPointer<UILabel> m_lblCompany;
    QPointer<UIScrollView> m_scrollView;
    QPointer<QWidget> m_vTotalView;
    QPointer<UILabel> m_lblTotalCost;
    QPointer<UILabel> m_lblnewTotalCost;
    QPointer<QWidget> m_sknewView;
    QPointer<UIButton> m_btnBook;
    QPointer<UILabel> m_unbookableLabel;

    DaijiaFormLayout m_layout;
    OrderLoginGate* m_gate = nullptr;
    DaijiaItinerary* m_itinerary = nullptr;
    DaijiaOrderBooking* m_booking = nullptr;
    DaijiaDiscountBlock* m_discounts = nullptr;
    QPointer<TimeActionSheetPicker> m_timeActionSheetPicker;

    bool m_isDaijiaConfig = false;
    bool m_hasBody = false;
    // The quote's price, or the last re-check's, can be read: only then is Book live.
    bool m_priceReadable = false;
    ModelSlot<DaijiaConfigModel> m_configModel;
    QPointer<PayItem> m_invoiceItem;
    QPointer<PayItem> m_invoiceAddrItem;
    QPointer<PayItem> m_airItem;
    bool m_isInvoiceSelected = false;
    QString m_invoiceHeader;
    bool m_isInvoiceAddrSelected = false;
    QString m_invoiceAddr;
    QString m_iseSelected;
    QList<QPointer<PayItem>> m_spareItems;
    bool m_isSelectedAir = false;
    QString m_isAirNei;
    bool m_isHeaderHide = false;
    QRectF m_orginalHeaderFrame;
    QRectF m_orginalScrollFrame;
    HeaderFlickRule m_flickRule;
};
