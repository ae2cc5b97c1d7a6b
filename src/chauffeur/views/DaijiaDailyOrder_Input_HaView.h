#pragma once

#include "chauffeur/views/CityTripHeader.h"

// The daily-hire and wedding-car trip header: the city with the days or the hour and distance
// package, then the date and time. From the interface file "DaijiaDailyOrder_Input_HaView".
class DaijiaDailyOrder_Input_HaView : public CityTripHeader
{
    Q_OBJECT
public:
    explicit DaijiaDailyOrder_Input_HaView(QWidget* parent = nullptr);

    // The first object of the interface file, or null when it yields none.
    static DaijiaDailyOrder_Input_HaView* instanceFromNib();
    // The interface file's builder.
    static DaijiaDailyOrder_Input_HaView* build();

    UILabel* isUserDayLabel() const { return m_isUserDayLabel; }
    void setIsUserDayLabel(UILabel* label) { m_isUserDayLabel = label; }

    // "%d天": the days of a daily hire.
    void setDay(int days);
    // A wedding package ("8小时/80公里") is longer than a day count: the label first grows to
    // the left and takes a smaller font.
    void setUserTime(const QString& text);

private:
    QPointer<UILabel> m_isUserDayLabel;
};
