#pragma once

#include "chauffeur/views/CityTripHeader.h"
#include "platform/ui/UIButton.h"

#include <QObject>

#include <functional>

// A trip header with the city, a date and a time the owner picks, and the hours of use with two
// hour buttons. From the interface file "DaiJiaOrder_Input_HaView"; no screen shows it yet.
class DaiJiaOrder_Input_HaView : public CityTripHeader
{
    Q_OBJECT
public:
    using Action = std::function<void(DaiJiaOrder_Input_HaView* view)>;

    explicit DaiJiaOrder_Input_HaView(QWidget* parent = nullptr);

    // The first object of the interface file, or null when it yields none.
    static DaiJiaOrder_Input_HaView* instanceFromNib();
    // The interface file's builder.
    static DaiJiaOrder_Input_HaView* build();

    UILabel* isUserTime() const { return m_isUserTime; }
    void setIsUserTime(UILabel* label) { m_isUserTime = label; }
    UIButton* isfHourButton() const { return m_isfHourButton; }
    void setIsfHourButton(UIButton* button) { m_isfHourButton = button; }
    UIButton* iseHourButton() const { return m_iseHourButton; }
    void setIseHourButton(UIButton* button) { m_iseHourButton = button; }

    // Not owned: the screen that shows the header.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelDate(Action action) { m_selDate = std::move(action); }
    void setSelTime(Action action) { m_selTime = std::move(action); }

    void setUserTime(const QString& text) { TripHeaderParts::show(m_isUserTime, text); }

    void selectDate(QObject*) { TripHeaderParts::perform(m_target, m_selDate, this); }
    void selectTime(QObject*) { TripHeaderParts::perform(m_target, m_selTime, this); }
    // The hour buttons choose nothing yet.
    void isfHourPas(QObject*) { }
    void iseHourPas(QObject*) { }

private:
    QPointer<UILabel> m_isUserTime;
    QPointer<UIButton> m_isfHourButton;
    QPointer<UIButton> m_iseHourButton;
    QPointer<QObject> m_target;
    Action m_selDate;
    Action m_selTime;
};
