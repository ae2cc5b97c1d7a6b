#pragma once

#include "core/foundation/Amount.h"
#include "core/model/MVTModelDelegate.h"
#include "overseas/models/CustomerInfo.h"
#include "overseas/models/DriverInfo.h"
#include "overseas/models/FlightInfo.h"
#include "overseas/models/NoteAndOtherCountries.h"
#include "places/MVTDateSelectorDelegate.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class KeyboardToolbarHelper;
class MessageTipsView;
class OrderPreviewWModel;
class OrderWStepView1;
class OrderWStepView2;
class OrderWStepView3;
class OrderWSubmitter;
class OrderWViewController_StepByStep;
class PayItem;
class SubmissionOutcome;
class WebOrderWStepView4;

// The booking of one car abroad in four steps: "核对订单" (the preview, extras and terms),
// "填写资料" (flight, drivers, contact), "付款信息" (the card, then the booking over TLS) and
// "预订成功" (the order's page). A step is left forward only by "next", which takes and checks
// that step's choices; the step bar leads back only, so what is booked is what was checked.
class OrderWViewController : public UIViewController,
                             public MVTModelDelegate,
                             public UIAlertViewDelegate,
                             public MVTDateSelectorDelegate,
                             public MVTRegionSelectorDelegate
{
    Q_OBJECT
public:
    static constexpr int kPreviewRequest = 1;
    static constexpr int kBookingRequest = 3;
    static constexpr int kNextButtonTag = 19;
    static constexpr int kStepCount = 4;
    static constexpr qreal kPriceBarHeight = 46;
    static QString nibName() { return QStringLiteral("OrderWViewController"); }

    // initWithNibName:bundle: with neither: the interface file named after the screen.
    explicit OrderWViewController(QObject* parent = nullptr);
    ~OrderWViewController() override;

    int clid() const { return m_clid; }
    void setClid(int clid) { m_clid = clid; }
    int carId() const { return m_carId; }
    void setCarId(int carId) { m_carId = carId; }
    QString site() const { return m_site; }
    void setSite(const QString& site) { m_site = site; }
    QString countryId() const { return m_countryId; }
    void setCountryId(const QString& countryId) { m_countryId = countryId; }

    // The agreement box of step 1 allows the next button or not.
    void setBottomButtonState(bool enabled);
    // An extra row changed: a prepaid one counts the amounts again, a counter one only its record.
    void setBottomPriceWithPayItem(PayItem* item);
    // The step bar's choice.
    void stepByStepSelectingAtIndex(int index);
    void selectStep(int index);
    // The next button (tag 19); any other sender does nothing.
    void onClick(QObject* sender);
    // Whether the extras' pairs hold the key with a value above 0; the last pair decides.
    bool isCheckedOption(const QString& key) const;
    void didNextStep();

    void loadSelectOtherCountryView();
    void hideTipsView();
    void isMap();
    void map();
    void isNoCanGoBack();
    void back();
    void back2HomeViewController();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override;
    void didSelectedHolidayDate(const HolidayDate& date, int type) override;
    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>& relativeRegion,
        int type, const std::optional<Region>& selectReturnCounty,
        const std::optional<Region>& selectedReturnPiont) override;
    void didSelectedRegion(const Region& region, int type) override;

    int selectedIndex() const { return m_selectedIndex; }
    bool submitting() const;
    bool atAirport() const { return m_atAirport; }
    bool needSecondDriver() const { return m_needSecondDriver; }
    bool needThirdDriver() const { return m_needThirdDriver; }
    Amount priceRmb() const { return m_priceRmb; }
    Amount priceDol() const { return m_priceDol; }
    QString formDate() const { return m_formDate; }
    QString referenceNo() const { return m_referenceNo; }
    QVariantList optionAry() const { return m_optionAry; }
    OrderPreviewWModel* previewModel() const;
    OrderWSubmitter* orderWSubmitter() const;
    SubmissionOutcome* submissionOutcome() const { return m_submissionOutcome; }
    OrderWStepView1* stepView1() const;
    OrderWStepView2* stepView2() const;
    OrderWStepView3* stepView3() const;
    WebOrderWStepView4* stepView4() const;
    MessageTipsView* tipsView() const;
    KeyboardToolbarHelper* keyboardToolbarHelper() const;
    OrderWViewController_StepByStep* stepByStep() const;
    void setStepByStep(OrderWViewController_StepByStep* bar);

    // Outlets of the interface file.
    QPointer<QWidget> vContent;
    QPointer<QWidget> vBottom;
    QPointer<UILabel> lblTcPrice;
    QPointer<UILabel> lblRmb;
    QPointer<UILabel> lblDol;
    QPointer<UIButton> btnNextSetp;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void openStep0();
    void openStep1();
    void openStep2();
    void openStep3();
    void showInContent(QWidget* stepView);
    void makeStepView1();
    void makeTipsView();
    // The bar's figures from the car and the prepaid extras taken now.
    void countPrices();
    // A "ct" car paid in part: the bar shows its deposit.
    bool paysDeposit() const;
    void writePriceBar();
    void showPriceBar(bool shown);
    void layoutContent();
    // A submitter of the steps' records, frozen now; sent by submit().
    void prepareSubmitter();
    bool submit();
    void answerPreview(int resultCode);
    void answerBooking(int resultCode);
    // The booking is taken: its order page, as step 4.
    void showBooked(const QString& referenceNo);
    bool isStep4Shown() const;
    // Whether the price bar names the dollars the card is charged: "ha" cars do.
    bool promisesDollars() const;
    // What is paid now and the car's totals, which the booking sends, are all prices.
    bool isPriced() const;

    int m_clid = 0;
    int m_carId = 0;
    QString m_site;
    QString m_countryId;

    int m_selectedIndex = 0;
    // The terms are agreed to (they start ticked); 下一步 also waits for a price.
    bool m_agreed = true;
    bool m_isGoToCountry = false;
    bool m_atAirport = false;
    bool m_needSecondDriver = false;
    bool m_needThirdDriver = false;
    Amount m_priceRmb;
    Amount m_priceDol;
    // The car's total: the price bar of a deposit car shows the deposit, yet the total is booked.
    Amount m_totalRmb;
    // The car's dollar total, sent with the booking; the bar adds the prepaid extras to it.
    Amount m_totalDol;
    QString m_formDate;
    QString m_referenceNo;
    std::shared_ptr<OrderPreviewWModel> m_previewModel;
    QVariantList m_optionAry;
    QPointer<OrderWSubmitter> m_orderWSubmitter;
    // Every booking goes through it: one whose answer was lost is looked up, not sent again.
    SubmissionOutcome* m_submissionOutcome = nullptr;
    // Copies taken when step 2 is left by "next": later edits reach the booking only through
    // the checks of another "next". The card is read from its step when the booking is made.
    std::optional<FlightInfo> m_flightInfo;
    std::optional<DriverInfo> m_driverInfo;
    std::optional<DriverInfo> m_secondDriverInfo;
    std::optional<DriverInfo> m_thirdDriverInfo;
    std::optional<CustomerInfo> m_customerInfo;
    std::optional<NoteAndOtherCountries> m_isNoteAndOtherCountries;
    QPointer<OrderWStepView1> m_stepView1;
    QPointer<OrderWStepView2> m_stepView2;
    QPointer<OrderWStepView3> m_stepView3;
    QPointer<WebOrderWStepView4> m_stepView4;
    QPointer<MessageTipsView> m_tipsView;
    QPointer<KeyboardToolbarHelper> m_keyboardToolbarHelper;
    QPointer<OrderWViewController_StepByStep> m_stepByStep;
};
