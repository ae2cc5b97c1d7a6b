#pragma once

#include "chauffeur/views/CityTripHeader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QObject>

#include <functional>

// The editable daily-hire trip header of the quote detail: the city, a district, the date, the
// time and the days, whose taps go to the owner. From the interface file
// "DaijiaDailyTCOrder_Input_HaView".
class DaijiaDailyTCOrder_Input_HaView : public CityTripHeader, public UITextFieldDelegate
{
    Q_OBJECT
public:
    using Action = std::function<void(DaijiaDailyTCOrder_Input_HaView* view)>;

    explicit DaijiaDailyTCOrder_Input_HaView(QWidget* parent = nullptr);

    // The first object of the interface file, or null when it yields none.
    static DaijiaDailyTCOrder_Input_HaView* instanceFromNib();
    // The interface file's builder.
    static DaijiaDailyTCOrder_Input_HaView* build();

    UILabel* isPiontLabel() const { return m_isPiontLabel; }
    void setIsPiontLabel(UILabel* label) { m_isPiontLabel = label; }
    UITextField* isDay() const { return m_isDay; }
    void setIsDay(UITextField* field) { m_isDay = field; }
    UIButton* isPiontBtn() const { return m_isPiontBtn; }
    void setIsPiontBtn(UIButton* button) { m_isPiontBtn = button; }
    UIButton* isDateBtn() const { return m_isDateBtn; }
    void setIsDateBtn(UIButton* button) { m_isDateBtn = button; }
    UIButton* isTimeBtn() const { return m_isTimeBtn; }
    void setIsTimeBtn(UIButton* button) { m_isTimeBtn = button; }
    UIButton* isHidenKeyBtn() const { return m_isHidenKeyBtn; }
    void setIsHidenKeyBtn(UIButton* button) { m_isHidenKeyBtn = button; }

    // Not owned: the screen that shows the header.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelPoint(Action action) { m_selPoint = std::move(action); }
    void setSelDate(Action action) { m_selDate = std::move(action); }
    void setSelTime(Action action) { m_selTime = std::move(action); }
    void setSelHidenKey(Action action) { m_selHidenKey = std::move(action); }

    void setPiont(const QString& text) { TripHeaderParts::show(m_isPiontLabel, text); }
    void setDay(const QString& text);

    void selectorPoint(QObject*) { TripHeaderParts::perform(m_target, m_selPoint, this); }
    void selectorDate(QObject*) { TripHeaderParts::perform(m_target, m_selDate, this); }
    void selectorTime(QObject*) { TripHeaderParts::perform(m_target, m_selTime, this); }
    // The cover over the header while the days are typed: tapping it ends the entry.
    void selectorHidenKey(QObject* sender);
    void textFieldDidBeginEditing(UITextField* field) override;
    // The days: digits only, no more than the service books.
    bool textFieldShouldChangeCharactersInRange(
        UITextField* field, int location, int length, const QString& replacement) override;

private:
    QPointer<UILabel> m_isPiontLabel;
    QPointer<UITextField> m_isDay;
    QPointer<UIButton> m_isPiontBtn;
    QPointer<UIButton> m_isDateBtn;
    QPointer<UIButton> m_isTimeBtn;
    QPointer<UIButton> m_isHidenKeyBtn;
    QPointer<QObject> m_target;
    Action m_selPoint;
    Action m_selDate;
    Action m_selTime;
    Action m_selHidenKey;
};
