/*
 * Translates identity-paper values between wheel rows, titles on screen and the text that is
 * stored or sent. Wheel rows become numbers by modulo, numbers become a title, and sentOfTitle
 * turns the title into a text that storedParts can read again. showDate goes the other way, from a
 * date to rows, and must use the same periods as the row functions, or a wheel would read back
 * another value than it was set to. The class keeps no state: this year, the edited date and the
 * picker come in with each call.
 */
#include "account/PaperEntry.h"

#include "core/ui/BeijingClock.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITextField.h"

#include <QDate>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

namespace
{
// Indexed by position, so the order is tied to the values: kindValue sends position + 1, and
// followIdNumber treats position 0 as the identity card.
const char* const kKindTitles[PaperEntry::kKindCount] = {"二代身份证", "国际护照", "回乡证", "台胞证", "其他证件"};

// The numbers of a stored date: the year, a "-", the month, and for a day another "-" and the
// day; month and day with or without their leading zero, as the editor sends them without.
QList<int> storedParts(const QString& stored, bool month)
{
    static const QRegularExpression date(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression yearMonth(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = (month ? yearMonth : date).match(stored);
    if (!match.hasMatch())
        return {};
    QList<int> parts;
    for (int i = 1; i <= match.lastCapturedIndex(); ++i)
        parts.append(match.captured(i).toInt());
    // Checks ranges, not the calendar: "2025-2-31" passes, "2025-13-1" gives an empty list. The
    // month pattern captures just two numbers, so parts[2] may be read only for a full date.
    if (parts[1] < 1 || parts[1] > 12 || (!month && (parts[2] < 1 || parts[2] > 31)))
        return {};
    return parts;
}
} // namespace

QString PaperEntry::kindTitle(int position)
{
    if (position < 0 || position >= kKindCount)
        return QString();
    return QString::fromUtf8(kKindTitles[position]);
}

QString PaperEntry::kindValue(int position)
{
    if (position < 0 || position >= kKindCount)
        return QString();
    return QString::number(position + 1);
}

int PaperEntry::kindPosition(const QString& value)
{
    for (int i = 0; i < kKindCount; ++i) {
        // Compared as text, so "01" is not taken for "1" and gives -1.
        if (value == kindValue(i))
            return i;
    }
    return -1;
}

int PaperEntry::yearOfRow(int row, int thisYear)
{
    // The wheel repeats every 20 rows: with 2025 as this year, row 0 is 2025, row 19 is 2044 and
    // row 20 is 2025 again.
    return thisYear + row % kYearSpan;
}

int PaperEntry::monthOfRow(int row)
{
    return row % 12 + 1;
}

int PaperEntry::dayOfRow(int row, int daysInMonth)
{
    // The lower bound of 1 keeps the modulo from dividing by zero. In a month of 28 days row 27 is
    // day 28 and row 28 is day 1 again.
    return row % qMax(1, daysInMonth) + 1;
}

int PaperEntry::daysInMonth(int year, int month)
{
    // QDate reports 0 days for an invalid date such as month 0, which then counts as 31.
    const int days = QDate(year, month, 1).daysInMonth();
    return days > 0 ? days : 31;
}

PaperEntry::DateParts PaperEntry::today()
{
    const QDate date = BeijingClock::now().date();
    return {date.year(), date.month(), date.day()};
}

int PaperEntry::valueOfRow(int component, int row, int thisYear, const DateParts& edited)
{
    switch (component) {
    case 0:
        return yearOfRow(row, thisYear);
    case 1:
        return monthOfRow(row);
    case 2:
        return dayOfRow(row, daysInMonth(edited.year, edited.month));
    default:
        return 0;
    }
}

QString PaperEntry::wheelTitle(int component, int value)
{
    static const char* const units[] = {"%1年", "%1月", "%1日"};
    if (component < 0 || component > 2)
        return QString();
    return QString::fromUtf8(units[component]).arg(value);
}

double PaperEntry::wheelWidth(int components, int component)
{
    // Both layouts add up to 300: 150 + 75 + 75 with a day wheel, 180 + 120 without.
    if (components >= 3)
        return component == 0 ? 150 : 75;
    return component == 0 ? 180 : 120;
}

void PaperEntry::setPart(DateParts& date, int component, int value)
{
    if (component == 0)
        date.year = value;
    else if (component == 1)
        date.month = value;
    else if (component == 2)
        date.day = value;
}

PaperEntry::DateParts PaperEntry::chosenDate(UIPickerView* picker, int thisYear)
{
    const auto rowOf = [picker](int component) {
        // A null picker, a missing wheel and a negative row all read as row 0, so the modulo
        // functions get no negative row from here.
        return picker && component < picker->numberOfComponents() ? qMax(0, picker->selectedRowInComponent(component))
                                                                  : 0;
    };
    DateParts chosen;
    chosen.year = yearOfRow(rowOf(0), thisYear);
    chosen.month = monthOfRow(rowOf(1));
    // Comes last because it needs the year and month just read: row 30 is day 31 in March but day
    // 1 in April.
    chosen.day = dayOfRow(rowOf(2), daysInMonth(chosen.year, chosen.month));
    return chosen;
}

void PaperEntry::showDate(UIPickerView* picker, const DateParts& date, int thisYear)
{
    if (!picker)
        return;
    const int middle = kDateRows / 2;
    // Rounds the middle row down to a multiple of the period, so that the offset alone decides the
    // value. For March, 5000 - 5000 % 12 is 4992, plus 2 gives row 4994, which monthOfRow reads as
    // 3 again.
    const auto rowNearMiddle = [middle](int offset, int period) { return middle - middle % period + offset; };
    const int yearOffset = date.year - thisYear;
    // Month and day are drawn into range, so 31 April shows as 30. The day wheel's period is the
    // length of the edited month, the one dayOfRow counts with.
    const int rows[] = {
        rowNearMiddle(yearOffset >= 0 && yearOffset < kYearSpan ? yearOffset : 0, kYearSpan),
        rowNearMiddle(qBound(1, date.month, 12) - 1, 12),
        rowNearMiddle(qBound(1, date.day, daysInMonth(date.year, date.month)) - 1, daysInMonth(date.year, date.month)),
    };
    for (int component = 0; component < picker->numberOfComponents() && component < 3; ++component)
        picker->selectRow(rows[component], component, false);
}

QString PaperEntry::dateTitle(int year, int month, int day)
{
    return QStringLiteral("%1年%2月%3日").arg(year).arg(month).arg(day);
}

QString PaperEntry::monthTitle(int year, int month)
{
    return QStringLiteral("%1年%2月").arg(year).arg(month);
}

QString PaperEntry::titleOfStoredDate(const QString& stored)
{
    const QList<int> parts = storedParts(stored, false);
    // The parts are numbers by now, so a leading zero is lost: "2025-03-07" becomes "2025年3月7日".
    return parts.isEmpty() ? QString() : dateTitle(parts[0], parts[1], parts[2]);
}

QString PaperEntry::titleOfStoredMonth(const QString& stored)
{
    const QList<int> parts = storedParts(stored, true);
    return parts.isEmpty() ? QString() : monthTitle(parts[0], parts[1]);
}

QString PaperEntry::sentOfTitle(const QString& title)
{
    if (title.isEmpty())
        return QString();
    QString sent = title;
    sent.replace(QStringLiteral("年"), QStringLiteral("-")).replace(QStringLiteral("月"), QStringLiteral("-"));
    // One cut serves both titles: "2025-3-7日" loses its day sign and "2025-3-" the dash left by
    // the month sign.
    sent.chop(1);
    return sent;
}

void PaperEntry::followIdNumber(UITextField* idNumber, UITextField* licence, std::function<int()> kindPosition)
{
    if (!idNumber || !licence || !kindPosition)
        return;
    // Held weakly, since the licence field may be destroyed while the ID field still reports
    // changes.
    const QPointer<UITextField> target = licence;
    idNumber->addTarget(
        licence,
        [idNumber, target, kindPosition](UIControl*) {
            // The kind is asked at each edit, so a changed kind counts from the next keystroke;
            // changing the kind copies nothing by itself.
            if (target && kindPosition() == 0)
                target->setText(idNumber->text());
        },
        UIControl::EditingChanged);
}
