#pragma once

#include "core/model/MVTModelDelegate.h"
#include "places/MVTDateSelectorDelegate.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIViewController.h"
#include "selfdrive_search/QuoteCarHeader.h"

#include <QPointer>
#include <QString>

#include <memory>

class ActionSheetPicker;
class AirportTripHeader;
class CityDistrict;
class DaiJiaGetSourceDiscountsModel;
class DaijiaCarMessage;
class DaijiaDailyTCOrder_Input_HaView;
class DaijiaDriveQuotationInfo;
class DaijiaRequestParam;
class OrderDetail_Footer;
class OrderItem;
class TimeActionSheetPicker;

// "订单详情" of a chauffeur quote: the car, the trip as searched, the price table and its
// limits, the total and the booking button, which goes the car quote page's way. Nothing in the
// app opens it; whoever does hands it a quote, the search parameters and the search header.
class DaiJiaOrderDetailController : public UIViewController,
                                    public MVTModelDelegate,
                                    public UIAlertViewDelegate,
                                    public UIScrollViewDelegate,
                                    public MVTDateSelectorDelegate,
                                    public UIPickerViewDelegate,
                                    public UIPickerViewDataSource
{
    Q_OBJECT
public:
    static constexpr int kDistrictsRequestCode = 1;
    static constexpr int kDiscountsRequestCode = 2;

    explicit DaiJiaOrderDetailController(QObject* parent = nullptr);
    ~DaiJiaOrderDetailController() override;

    std::shared_ptr<DaijiaDriveQuotationInfo> quotationInfo() const { return m_quotationInfo; }
    void setQuotationInfo(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote) { m_quotationInfo = quote; }
    std::shared_ptr<DaijiaRequestParam> requestParam() const { return m_requestParam; }
    void setRequestParam(const std::shared_ptr<DaijiaRequestParam>& param) { m_requestParam = param; }
    std::shared_ptr<DaijiaCarMessage> daijiaCarMessage() const { return m_daijiaCarMessage; }
    void setDaijiaCarMessage(const std::shared_ptr<DaijiaCarMessage>& header) { m_daijiaCarMessage = header; }
    // The discount request of the last booking attempt; none before one.
    std::shared_ptr<DaiJiaGetSourceDiscountsModel> getSdisModel() const { return m_getSdisModel; }
    DaijiaDailyTCOrder_Input_HaView* inputTcView() const { return m_inputTcView; }
    TimeActionSheetPicker* timeActionSheetPicker() const { return m_timeActionSheetPicker; }
    ActionSheetPicker* sheetPicker() const { return m_sheetPicker; }
    CityDistrict* cityDis() const { return m_cityDis.get(); }

    // Outlets of the interface file.
    QWidget* vCarInfo() const { return m_vCarInfo; }
    void setVCarInfo(QWidget* view) { m_vCarInfo = view; }
    UIImageView* imvCarPic() const { return m_car.picture; }
    UILabel* lblCarName() const { return m_car.name; }
    UILabel* lblCarBrand() const { return m_car.brand; }
    UILabel* lblCarModel() const { return m_car.model; }
    UIButton* btnCarPictures() const { return m_car.pictures; }
    // The picture, name, brand and model line, and the pictures button.
    void setCarHeader(const QuoteCarHeader::Views& car);
    UILabel* lblCompany() const { return m_lblCompany; }
    void setLblCompany(UILabel* label) { m_lblCompany = label; }
    UILabel* lblTotalCost() const { return m_lblTotalCost; }
    void setLblTotalCost(UILabel* label) { m_lblTotalCost = label; }
    UIButton* btnBook() const { return m_btnBook; }
    void setBtnBook(UIButton* button);
    UILabel* lblBookType() const { return m_lblBookType; }
    void setLblBookType(UILabel* label) { m_lblBookType = label; }
    UIScrollView* scrollView() const { return m_scrollView; }
    void setScrollView(UIScrollView* view) { m_scrollView = view; }
    void setVBottom(QWidget* view) { m_vBottom = view; }

    // "%d%@款": the year before the name; the name alone without a year.
    static QString carNameText(const DaijiaDriveQuotationInfo& quote);
    // What the price includes: "油|司机|停车", as flagged.
    static QString includedText(const DaijiaDriveQuotationInfo& quote);

    void setCarPictures();
    void setCarInfo();
    void updateBottomInfo();
    void generateContentViews();
    // Places the view at x 10 under the scroll view's last one (at the top when first), 10 pt
    // lower with a margin.
    void addViewInScrollView(QWidget* view, bool atFirst, bool needMargin);
    void strokeView(QWidget* view);
    // The trip view of the service type, or null for an unknown type or a file yielding none.
    QWidget* inputHaView();
    QWidget* dailyinputView();
    QWidget* airinputView();
    QWidget* songAirinputView();
    // The editable daily trip view; the caller places it.
    DaijiaDailyTCOrder_Input_HaView* inputTCView();
    OrderItem* priceDetails();
    OrderDetail_Footer* priceDetailsFooter();
    void isGetSourceDiscounts();
    void genTimeActionSheetPicker();
    // "%@-%@" of the parameters' day and its weekday.
    QString dateText() const;

    void book(QObject* sender = nullptr);
    void viewCarSeriesPictures(QObject* sender = nullptr);
    void show(const QString& message);

    // The editable trip view's callbacks.
    void selectPoint(DaijiaDailyTCOrder_Input_HaView* view);
    void selectDate(DaijiaDailyTCOrder_Input_HaView* view);
    void selectTime(DaijiaDailyTCOrder_Input_HaView* view);
    void selectHidenKey(DaijiaDailyTCOrder_Input_HaView* view);
    void actionCardSheetDone(ActionSheetPicker* sheet);
    void actionSheetDone(ActionSheetPicker* sheet);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override;
    void didSelectedHolidayDate(const HolidayDate& date, int type) override;
    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;

protected:
    void viewDidLoad() override;
    // The bar keeps to the bottom of whichever screen, the scroll view takes what lies between.
    void viewDidLayoutSubviews() override;
    // The order form with the quote and all the detail holds.
    void openFillInformation();

private:
    void showDistrictPicker();
    // The cities, date and time both airport trips show, and the outline.
    void fillAirportTrip(AirportTripHeader* trip);

    std::shared_ptr<DaijiaDriveQuotationInfo> m_quotationInfo;
    std::shared_ptr<DaijiaRequestParam> m_requestParam;
    std::shared_ptr<DaijiaCarMessage> m_daijiaCarMessage;
    std::shared_ptr<DaiJiaGetSourceDiscountsModel> m_getSdisModel;
    QPointer<DaijiaDailyTCOrder_Input_HaView> m_inputTcView;
    QPointer<TimeActionSheetPicker> m_timeActionSheetPicker;
    QPointer<ActionSheetPicker> m_sheetPicker;
    std::unique_ptr<CityDistrict> m_cityDis;
    QuoteCarHeader::Views m_car;
    QPointer<QWidget> m_vCarInfo;
    QPointer<UILabel> m_lblCompany;
    QPointer<UILabel> m_lblTotalCost;
    QPointer<UIButton> m_btnBook;
    QPointer<UILabel> m_lblBookType;
    QPointer<UIScrollView> m_scrollView;
    QPointer<QWidget> m_vBottom;
};
