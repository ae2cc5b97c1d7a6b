#pragma once

#include "core/ui/ActionSheetPicker.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"

// The action-sheet picker with its own two wheels: hours and quarter hours for the pick-up (0),
// return (1) and arrival (2) times, years and months for a card's expiry date (3).
class TimeActionSheetPicker : public ActionSheetPicker, public UIPickerViewDataSource, public UIPickerViewDelegate
{
    Q_OBJECT
public:
    enum PickerType { PickUpTime = 0, ReturnTime = 1, ArrivalTime = 2, ExpiryDate = 3 };

    TimeActionSheetPicker(int type, QObject* target, Action selDone, Action selCancel, QWidget* parent = nullptr);
    ~TimeActionSheetPicker() override;

    int pickerType() const { return m_pickerType; }
    int currentYear() const { return m_currentYear; }
    int currentMonth() const { return m_currentMonth; }
    void changePickerTypeTo(int type);
    static QString obtainTitleByType(int type);
    static QString format2Len(int value);

    int obtainHour() const;
    int obtainMinute() const;
    QString obtainHourString() const;
    QString obtainMinuteString() const;
    QString obtainTimeString() const;
    int obtainYear() const;
    int obtainMonth() const;
    QString obtainYearString() const;
    QString obtainMonthString() const;
    QString obtainExpiryDateString() const;

    // "HH:mm"; anything else leaves the wheels as they are.
    void setSelectedTime(const QString& time);
    // "yyyy-MM"; anything else, or a year or month not offered, leaves the wheels as they are.
    void setSelectedExpiryDate(const QString& date);

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QWidget* pickerViewViewForRowForComponentReusingView(
        UIPickerView* pickerView, int row, int component, QWidget* view) override;
    // The text of a row, as the row's label shows it.
    QString titleForRowForComponent(int row, int component) const;

private:
    bool isExpiry() const { return m_pickerType == ExpiryDate; }
    void recordCurrentMonth();

    int m_pickerType = 0;
    int m_currentYear = 0;
    int m_currentMonth = 0;
};
