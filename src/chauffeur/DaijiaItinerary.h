#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "places/MVTDateSelectorDelegate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class DaijiaCarMessage;
class DaijiaDriveQuotationInfo;
class DaijiaFormLayout;
class DaijiaRequestParam;
class KeyboardToolBarHelperDelegate;
class KeyboardToolbarHelper;
class UIScrollView;
class StrokeView;
class TimeActionSheetPicker;
class TravelPlan;
class UITextView;
class UIViewController;
class ZhiDailyOrderValidate;

// The trip sections of the chauffeur order form: a direct daily order's day rows, opened to
// edit their times and remark and re-priced on every save; a platform daily order's travel
// plans; a direct airport order's address and flight number. The form makes it with its body
// and reads what it holds when booking.
class DaijiaItinerary : public QObject, public MVTModelDelegate, public MVTDateSelectorDelegate
{
    Q_OBJECT
public:
    static constexpr int kValidateCode = 2;

    DaijiaItinerary(UIViewController* form, const DaijiaFormLayout* layout,
        KeyboardToolBarHelperDelegate* keyboardDelegate, QObject* parent = nullptr);
    ~DaijiaItinerary() override;

    void setInputs(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote,
        const std::shared_ptr<DaijiaRequestParam>& param, const std::shared_ptr<DaijiaCarMessage>& header);
    // The form's time picker, made at its start.
    void setTimeActionSheetPicker(TimeActionSheetPicker* picker);
    TimeActionSheetPicker* timeActionSheetPicker() const { return m_timeActionSheetPicker; }
    // The chosen discount id ("[0]" or "[id]") at the moment of a re-check.
    void setDiscountId(std::function<QString()> discountId) { m_discountId = std::move(discountId); }
    // The re-check's answer for the form's price bar: same price, or the old and the new.
    void setPriceReset(std::function<void()> reset) { m_priceReset = std::move(reset); }
    void setPriceChanged(std::function<void(const QString& oPice, const QString& nPice)> changed)
    {
        m_priceChanged = std::move(changed);
    }

    void addStrokeView(int day);
    void didXiaGaiBtn(StrokeView* section);
    void didShangche(StrokeView* section);
    void didXiache(StrokeView* section);
    void actionSheetDone(TimeActionSheetPicker* picker);
    void didBaoCun(StrokeView* section);
    // Moves the sections after the view down (type true) or up by the amount.
    void moveBackViewFromView(QWidget* view, qreal amount, bool type);
    void generateTravelPlan(int day);
    void generateZhiTravelPlan();
    void generateZhiTravelFiliNub();
    void isPlanDic(UITextView* textView);
    void selectDate();
    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override;
    void didSelectedHolidayDate(const HolidayDate& date, int type) override;
    void selectTime();

    StrokeView* skView() const { return m_skView; }
    QStringList saveArray() const { return m_saveArray; }
    bool selShangche() const { return m_selShangche; }
    bool selXiache() const { return m_selXiache; }
    ZhiDailyOrderValidate* validateModel() const { return m_validateModel.get(); }
    TravelPlan* tPlan() const { return m_tPlan; }
    TravelPlan* tPlanFilNub() const { return m_tPlanFilNub; }
    QVariantMap planDic() const { return m_planDic; }

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

    // A day's entry: its two times, its remark (commas and brackets full-width, since the
    // text splits at them; percent-encoded when asked) and whether the driver stays away.
    static QString entryOf(const StrokeView* section, bool encodeRemark);
    // The end of a day's use: the start hour plus the day's share of the quote's hours.
    static QString endTime(int startHour, const QString& minute, int hours, int days);

private:
    KeyboardToolbarHelper* newKeyboardHelper(QObject* owner) const;
    void appendSection(QWidget* view, bool bordered) const;
    // An address or flight-number box without its day caption: text and box (and with
    // wholeView the view too) 300 wide and as tall as asked.
    TravelPlan* appendAirportBox(qreal height, bool wholeView) const;
    void pickTime(StrokeView* section, bool pickUp, const QString& preset);
    UIScrollView* scrollView() const;

    QPointer<UIViewController> m_form;
    const DaijiaFormLayout* m_layout;
    KeyboardToolBarHelperDelegate* m_keyboardDelegate;
    std::shared_ptr<DaijiaDriveQuotationInfo> m_quote;
    std::shared_ptr<DaijiaRequestParam> m_param;
    std::shared_ptr<DaijiaCarMessage> m_header;
    QPointer<TimeActionSheetPicker> m_timeActionSheetPicker;
    std::function<QString()> m_discountId;
    std::function<void()> m_priceReset;
    std::function<void(const QString&, const QString&)> m_priceChanged;
    QPointer<StrokeView> m_skView;
    QStringList m_saveArray;
    bool m_selShangche = false;
    bool m_selXiache = false;
    ModelSlot<ZhiDailyOrderValidate> m_validateModel;
    QPointer<TravelPlan> m_tPlan;
    QPointer<TravelPlan> m_tPlanFilNub;
    QVariantMap m_planDic;
};
