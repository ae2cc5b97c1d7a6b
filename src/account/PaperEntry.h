#pragma once

#include <QString>

#include <functional>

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

    // "2025年3月7日" and "2025年3月".
    static QString dateTitle(int year, int month, int day);
    static QString monthTitle(int year, int month);
    // A stored "yyyy-MM-dd" (or "yyyy-MM") as its title; empty for a missing or malformed one.
    static QString titleOfStoredDate(const QString& stored);
    static QString titleOfStoredMonth(const QString& stored);
    // A title back as the service takes it: "2025-3-7", "2025-3"; empty for an empty title.
    static QString sentOfTitle(const QString& title);

    // While the kind the callback gives is the first, every change typed into the ID field is
    // copied into the licence field.
    static void followIdNumber(UITextField* idNumber, UITextField* licence, std::function<int()> kindPosition);
};
