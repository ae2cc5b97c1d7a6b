#pragma once

#include <QString>

// The counts the chauffeur screens take as typed text (days of a daily hire, people, bags):
// digits only, never negative, at most a bound, so nothing the service cannot take is sent
// and no form builds rows for a count it could never book.
class DaijiaCountText
{
public:
    // The days of one daily hire the chauffeur service quotes and books.
    static constexpr int kMaxDays = 30;
    // People in one car, bags: more than any car carries.
    static constexpr int kMaxPeople = 99;

    // Whether an edit of text (length characters from location replaced) leaves digits only,
    // at most maximum; an empty field may be passed through while typing.
    static bool acceptsEdit(const QString& text, int location, int length, const QString& replacement, int maximum);
    // The count the text holds when it is digits only within 1 to maximum; 0 otherwise.
    static int count(const QString& text, int maximum);
    // A count read from a reply: whether it lies within 1 to maximum.
    static bool inRange(int value, int maximum) { return value >= 1 && value <= maximum; }
};
