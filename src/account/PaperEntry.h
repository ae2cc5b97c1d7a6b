#pragma once

#include <QString>

#include <functional>

class UIPickerView;
class UITextField;

// What the driver forms share about identity papers: the ID-kind table ("pt" "1" to "5" at
// positions 0 to 4), the licence number that follows the ID number of a second-generation
// identity card, and the date wheels of the expiry pickers with the texts they show and send.
class PaperEntry
{
public:
    static constexpr int kKindCount = 5;
    // Rows of each date wheel: enough that nobody scrolls to its end.
    static constexpr int kDateRows = 10000;
    // Years the year wheel offers, from this year on.
    static constexpr int kYearSpan = 20;

    // A date as the wheels edit it: each part turned on its own, so not always a real day.
    struct DateParts {
        int year = 0;
        int month = 0;
        int day = 0;
        bool operator==(const DateParts&) const = default;
    };
    // Today in Beijing, by the clock tests can pin.
    static DateParts today();

    // Title and "pt" value of a position; nothing outside 0 to 4.
    static QString kindTitle(int position);
    static QString kindValue(int position);
    // The position of a "pt" value; -1 for anything but "1" to "5".
    static int kindPosition(const QString& value);

    // The values of a date wheel's row; the day wheel cycles through the days of its month.
    static int yearOfRow(int row, int thisYear);
    static int monthOfRow(int row);
    static int dayOfRow(int row, int daysInMonth);
    // The days of the month; 31 when the calendar cannot tell.
    static int daysInMonth(int year, int month);

    // What a row of the year (0), month (1) or day (2) wheel stands for, the day wheel within
    // the edited date's month; 0 for any other wheel.
    static int valueOfRow(int component, int row, int thisYear, const DateParts& edited);
    static QString wheelTitle(int component, int value);
    // Two wheels are year and month, three add the day.
    static double wheelWidth(int components, int component);
    static void setPart(DateParts& date, int component, int value);
    // The date the wheels' selected rows stand for; a wheel the picker lacks reads as row 0.
    static DateParts chosenDate(UIPickerView* picker, int thisYear);

    // Turns the picker's wheels to the date (the day wheel within its month), near their
    // middle so they turn both ways; a year the wheel lacks leaves the first.
    static void showDate(UIPickerView* picker, const DateParts& date, int thisYear);

    // "2025年3月7日" and "2025年3月".
    static QString dateTitle(int year, int month, int day);
    static QString monthTitle(int year, int month);
    // A stored "yyyy-MM-dd" (or "yyyy-MM"), month and day also without their leading zero, as
    // its title; empty for a missing or malformed one.
    static QString titleOfStoredDate(const QString& stored);
    static QString titleOfStoredMonth(const QString& stored);
    // A title back as the service takes it: "2025-3-7", "2025-3"; empty for an empty title.
    static QString sentOfTitle(const QString& title);

    // While the kind the callback gives is the first, every change typed into the ID field is
    // copied into the licence field.
    static void followIdNumber(UITextField* idNumber, UITextField* licence, std::function<int()> kindPosition);
};
