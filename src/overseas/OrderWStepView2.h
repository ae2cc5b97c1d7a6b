#pragma once

#include "overseas/MVTViewResizeDelegate.h"
#include "overseas/OrderWStepView.h"
#include "overseas/OrderWStepView2_CustomerInfo.h"
#include "overseas/OrderWStepView2_DriverInfos.h"
#include "overseas/OrderWStepView2_FlightInfo.h"
#include "overseas/OrderWStepView2_OtherCountries.h"
#include "places/MVTDateSelectorDelegate.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "platform/base/WeakRef.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Step 2 of an overseas booking, "填写资料": the arrival flight (at an airport only), the
// drivers, the contact and the further countries with a note, stacked in one scroll view. It
// checks flight, drivers and contact in that order and keeps the heights in step when a
// block folds.
class OrderWStepView2 : public OrderWStepView, public MVTViewResizeDelegate
{
    Q_OBJECT
public:
    static constexpr int kFlightFlag = 1;
    static constexpr int kDriversFlag = 2;
    static constexpr qreal kTipsHeight = 18;
    static constexpr qreal kCountriesUnfolded = 312;
    static constexpr qreal kCountriesFolded = 175;
    static constexpr qreal kCountriesStep = 137;

    // initWithIsAtAirport:needSecodDriver:needThirdDriver:site:date:
    OrderWStepView2(bool atAirport, bool needSecondDriver, bool needThirdDriver, const QString& site,
        const QString& date, QWidget* parent = nullptr);

    void setDateSelectorDelegate(MVTDateSelectorDelegate* delegate);
    void setRegionSelectorDelegate(MVTRegionSelectorDelegate* delegate);
    // The picker of further countries is opened through the object's action, while it lives.
    void setSelectGoToOtherCountryViewDelegate(QObject* delegate) { m_selectGoToOtherCountryViewDelegate = delegate; }
    void setSelectGoToOtherCountrySelector(std::function<void()> selector)
    {
        m_selectGoToOtherCountrySelector = std::move(selector);
    }

    void displayArriveDate(const std::optional<HolidayDate>& date);
    void displayRegion(const Region& region);
    void resetNeedSecondDriver(bool need);
    void resetNeedThirdDriver(bool need);

    // The field being typed in stores its text first.
    bool validateInfos();
    // The failure's text in an alert with "好".
    bool validateInfosAndWarning();

    FlightInfo* flightInfo() const;
    DriverInfo* firstDriver() const;
    DriverInfo* secondDriver() const;
    DriverInfo* thirdDriver() const;
    CustomerInfo* customerInfo() const;
    NoteAndOtherCountries* noteAndCointries() const;

    // The chosen further countries, shared with their picker; null after the block folded.
    std::shared_ptr<QStringList> goToCountries() const { return m_goToCountries; }
    void setGoToCountries(std::shared_ptr<QStringList> countries) { m_goToCountries = std::move(countries); }

    // The other-countries block's answers.
    void isBegin();
    void isEnd();
    void onClickBtn();
    void isNoteBegin();
    void isNoteEnd();

    void didViewResizeWithFlag(int flag, const QSizeF& fromSize, const QSizeF& toSize) override;
    void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;
    void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;

    bool atAirport() const { return m_atAirport; }
    bool needSecondDriver() const { return m_needSecondDriver; }
    bool needThirdDriver() const { return m_needThirdDriver; }
    QString aSite() const { return m_aSite; }
    QString formDate() const { return m_formDate; }
    QString message() const { return m_message; }
    QWidget* tipsView() const { return m_tipsView; }
    OrderWStepView2_FlightInfo* flightInfoView() const { return m_flightInfoView; }
    OrderWStepView2_DriverInfos* driverInfosView() const { return m_driverInfosView; }
    OrderWStepView2_CustomerInfo* customerInfoView() const { return m_customerInfoView; }
    OrderWStepView2_OtherCountries* oCountriesView() const { return m_oCountriesView; }

protected:
    void handKeyboardToolbarHelper(KeyboardToolbarHelper* helper) override;

private:
    void addBlock(QWidget* block, qreal top, qreal height);
    void growContent(qreal by);

    bool m_atAirport = false;
    bool m_needSecondDriver = false;
    bool m_needThirdDriver = false;
    QString m_aSite;
    QString m_formDate;
    QPointer<QWidget> m_tipsView;
    QPointer<OrderWStepView2_FlightInfo> m_flightInfoView;
    QPointer<OrderWStepView2_DriverInfos> m_driverInfosView;
    QPointer<OrderWStepView2_CustomerInfo> m_customerInfoView;
    QPointer<OrderWStepView2_OtherCountries> m_oCountriesView;
    WeakRef<MVTDateSelectorDelegate> m_dateSelectorDelegate;
    WeakRef<MVTRegionSelectorDelegate> m_regionSelectorDelegate;
    QPointer<QObject> m_selectGoToOtherCountryViewDelegate;
    std::function<void()> m_selectGoToOtherCountrySelector;
    std::shared_ptr<QStringList> m_goToCountries;
    QString m_message;
};
