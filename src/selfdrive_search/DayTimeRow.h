#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class HolidayDate;
class QObject;
class QWidget;
class UIImageView;
class UILabel;

// The day cell and the time cell of an inquiry form's pick-up or return row, each on a drawn
// background that lights up while a finger is on it: the day in large figures with its month,
// weekday and holiday, the time beside it. The domestic and the overseas forms share it.
class DayTimeRow
{
public:
    // Builds the row at y in the box; the captions read caption + "日期" and caption + "时间".
    static DayTimeRow build(QWidget* box, qreal y, const QString& caption, QObject* owner,
        const std::function<void()>& dayAction, const std::function<void()>& timeAction);
    // The day's figures, month, weekday and holiday into the labels that are there.
    static void showDate(const HolidayDate& date, UILabel* month, UILabel* day, UILabel* week, UILabel* holiday);

    static constexpr qreal kHeight = 62;

    UIImageView* dayBackground = nullptr;
    UIImageView* timeBackground = nullptr;
    UILabel* day = nullptr;
    UILabel* month = nullptr;
    UILabel* week = nullptr;
    UILabel* holiday = nullptr;
    UILabel* time = nullptr;
};
