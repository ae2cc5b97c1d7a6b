/*
 * Declares the foldable flight block, which is at once the view, the delegate of its text field
 * and switch, and the holder of the FlightInfo record. Its parts are public pointers filled in
 * while the block is built. Choosing a day and reacting to a new height are passed to two
 * delegates that are held weakly, so the block does not keep them alive.
 */
#pragma once

#include "core/ui/CheckboxDelegate.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "overseas/MVTViewResizeDelegate.h"
#include "overseas/models/FlightInfo.h"
#include "places/MVTDateSelectorDelegate.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// The arrival flight of a booking picked up at an airport: the switch "我将在航班抵达后提车"
// unfolds the flight number, the arrival day and the arrival time.
class OrderWStepView2_FlightInfo : public QWidget, public UITextFieldDelegate, public CheckboxDelegate
{
    Q_OBJECT
public:
    // Room for the switch alone, which sits at 8 and is 25 high.
    static constexpr qreal kFoldedHeight = 40;
    static constexpr qreal kUnfoldedHeight = 190;

    explicit OrderWStepView2_FlightInfo(QWidget* parent = nullptr);
    ~OrderWStepView2_FlightInfo() override;

    // The first object of the interface file "OrderWStepView2_FlightInfo", folded, or null.
    static OrderWStepView2_FlightInfo* flightInfoView();

    // The pick-up day "yyyy-MM-dd": a new record arriving that day at "10:00".
    void addFlightInfoDateTime(const QString& date);
    void displayArriveDate(const std::optional<HolidayDate>& date);
    bool validateInfo();
    qreal obtainViewHeight() const;
    // Also sets the record's selected mark, but not the switch; checkedChange calls it with the
    // switch's new value.
    void toggleFoldFlight(bool unfold);

    void go2SelectedArriveDate();
    void go2SelectedArriveTime();
    void actionSheetDone(ActionSheetPicker* sheet);
    void actionDidNext();

    void checkedChange(CheckboxView* checkbox, bool value) override;
    void textFieldDidBeginEditing(UITextField* textField) override;
    void textFieldDidEndEditing(UITextField* textField) override;
    bool textFieldShouldReturn(UITextField* textField) override;

    // Points into the block, so it must not be used after the block is gone. addFlightInfoDateTime
    // replaces the contents but not the address.
    FlightInfo* flightInfo() { return &m_flightInfo; }
    CheckboxView* isAirportCBox() const { return m_isAirportCBox; }
    TimeActionSheetPicker* timeActionSheetPicker() const { return m_timeActionSheetPicker; }
    int flag() const { return m_flag; }
    void setFlag(int flag) { m_flag = flag; }
    void setDateSelectorDelegate(MVTDateSelectorDelegate* delegate) { m_dateSelectorDelegate = delegate; }
    void setViewResizeDelegate(MVTViewResizeDelegate* delegate) { m_viewResizeDelegate = delegate; }
    void setKeyboardToolbarHelper(KeyboardToolbarHelper* helper);

    // Each pointer turns null when its widget is destroyed, which is why the methods check before
    // use.
    QPointer<UITextField> flightNoTextField;
    QPointer<UILabel> monthLabel;
    QPointer<UILabel> dayLabel;
    QPointer<UILabel> weekLabel;
    QPointer<UILabel> timeLabel;
    QPointer<QWidget> formView;
    QPointer<QWidget> dateView;
    QPointer<QWidget> timeView;

private:
    void showArriveDate();
    void closeKeyboard();

    QPointer<CheckboxView> m_isAirportCBox;
    // Null until the first addFlightInfoDateTime; deleted in the destructor.
    QPointer<TimeActionSheetPicker> m_timeActionSheetPicker;
    // Handed back unchanged with each resize report, so a delegate serving several views can tell
    // them apart.
    int m_flag = 0;
    FlightInfo m_flightInfo;
    WeakRef<MVTDateSelectorDelegate> m_dateSelectorDelegate;
    WeakRef<MVTViewResizeDelegate> m_viewResizeDelegate;
    QPointer<KeyboardToolbarHelper> m_keyboardToolbarHelper;
};
