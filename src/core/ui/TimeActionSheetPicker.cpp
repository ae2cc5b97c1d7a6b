/*
 * Feeds a two-wheel picker and translates between its selected rows and a time or an expiry month.
 * The current type decides row counts and labels, but the obtain methods read the rows without
 * checking it, so the hour and minute getters make sense only for the time types and the year and
 * month getters only for the expiry type. Years are offsets from a year that is recorded before
 * the wheels show the expiry type.
 */
#include "core/ui/TimeActionSheetPicker.h"

#include "core/ui/BeijingClock.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"

#include <QRegularExpression>

#include <optional>

namespace
{
// The wheel offers the recorded year and the 14 after it: 2024 gives 2024 to 2038.
constexpr int kYears = 15;

// The two numbers the pattern captures, or nothing when the text does not match.
std::optional<std::pair<int, int>> parsePair(const QString& text, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return std::make_pair(match.captured(1).toInt(), match.captured(2).toInt());
}
} // namespace

TimeActionSheetPicker::TimeActionSheetPicker(
    int type, QObject* target, Action selDone, Action selCancel, QWidget* parent)
    : ActionSheetPicker(QStringLiteral("时间选择"), target, std::move(selDone), std::move(selCancel), parent)
{
    // The type and the year are set before the picker gets its data source, since both shape the
    // answers given to it.
    m_pickerType = type;
    setTitle(obtainTitleByType(type));
    if (type == ExpiryDate)
        recordCurrentMonth();
    picker()->setDelegate(this);
    picker()->setDataSource(this);
}

TimeActionSheetPicker::~TimeActionSheetPicker()
{
    // The picker is reached through the base part, which is destroyed later, so it is detached
    // here before it can ask a half-destroyed object for rows.
    if (UIPickerView* wheel = picker()) {
        wheel->setDataSource(nullptr);
        wheel->setDelegate(nullptr);
    }
}

// The expiry wheel counts in the GMT calendar.
void TimeActionSheetPicker::recordCurrentMonth()
{
    // At 07:00 on 1 January 2025 in Beijing it is still 31 December 2024 in GMT, so the wheel then
    // starts at 2024.
    const QDate today = BeijingClock::now().toUTC().date();
    m_currentYear = today.year();
    m_currentMonth = today.month();
}

void TimeActionSheetPicker::changePickerTypeTo(int type)
{
    // A time picker turned into an expiry picker needs the years it never recorded.
    if (type == ExpiryDate && m_currentYear == 0)
        recordCurrentMonth();
    // The new type must be in place before the reload, because the row counts and titles depend on
    // it.
    m_pickerType = type;
    setTitle(obtainTitleByType(type));
    picker()->reloadAllComponents();
}

QString TimeActionSheetPicker::obtainTitleByType(int type)
{
    switch (type) {
    case PickUpTime:
        return QStringLiteral("取车时间");
    case ReturnTime:
        return QStringLiteral("还车时间");
    case ArrivalTime:
        return QStringLiteral("到达时间");
    case ExpiryDate:
        return QStringLiteral("有效日期");
    default:
        return QStringLiteral("时间选择");
    }
}

QString TimeActionSheetPicker::format2Len(int value)
{
    return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}

int TimeActionSheetPicker::obtainHour() const
{
    return picker()->selectedRowInComponent(0);
}

int TimeActionSheetPicker::obtainMinute() const
{
    // Rows 0 to 3 stand for 0, 15, 30 and 45. The row count of 4, the row titles and
    // setSelectedTime rely on the same step.
    return picker()->selectedRowInComponent(1) * 15;
}

QString TimeActionSheetPicker::obtainHourString() const
{
    return format2Len(obtainHour());
}

QString TimeActionSheetPicker::obtainMinuteString() const
{
    return format2Len(obtainMinute());
}

QString TimeActionSheetPicker::obtainTimeString() const
{
    return QStringLiteral("%1:%2").arg(obtainHourString(), obtainMinuteString());
}

int TimeActionSheetPicker::obtainYear() const
{
    return m_currentYear + picker()->selectedRowInComponent(0);
}

int TimeActionSheetPicker::obtainMonth() const
{
    return picker()->selectedRowInComponent(1) + 1;
}

QString TimeActionSheetPicker::obtainYearString() const
{
    return QStringLiteral(" %1").arg(obtainYear());
}

QString TimeActionSheetPicker::obtainMonthString() const
{
    return format2Len(obtainMonth());
}

QString TimeActionSheetPicker::obtainExpiryDateString() const
{
    return QStringLiteral("%1-%2").arg(obtainYearString(), obtainMonthString());
}

void TimeActionSheetPicker::setSelectedTime(const QString& time)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d):(\\d\\d)"));
    const auto parts = parsePair(time, pattern);
    // Two digits can still be out of range, as in 24:00 or 10:75, and would select rows that do
    // not exist.
    if (!parts || parts->first > 23 || parts->second > 59)
        return;
    picker()->selectRow(parts->first, 0, true);
    // Integer division rounds down to the quarter: 50 / 15 is row 3, so 09:50 is read back as
    // 09:45.
    picker()->selectRow(parts->second / 15, 1, true);
}

void TimeActionSheetPicker::setSelectedExpiryDate(const QString& date)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d\\d)"));
    const auto parts = parsePair(date, pattern);
    if (!parts)
        return;
    // With 2024 recorded, "2026-03" gives year row 2 and month row 2, while "2023-12" gives year
    // row -1 and is ignored.
    const int yearRow = parts->first - m_currentYear;
    const int monthRow = parts->second - 1;
    if (yearRow < 0 || yearRow >= kYears || monthRow < 0 || monthRow >= 12)
        return;
    picker()->selectRow(yearRow, 0, true);
    picker()->selectRow(monthRow, 1, true);
}

int TimeActionSheetPicker::numberOfComponentsInPickerView(UIPickerView*)
{
    return 2;
}

int TimeActionSheetPicker::pickerViewNumberOfRowsInComponent(UIPickerView*, int component)
{
    if (isExpiry())
        return component == 0 ? kYears : 12;
    return component == 0 ? 24 : 4;
}

QString TimeActionSheetPicker::titleForRowForComponent(int row, int component) const
{
    if (isExpiry())
        return component == 0 ? QString::number(m_currentYear + row) : format2Len(row + 1);
    return format2Len(component == 0 ? row : row * 15);
}

QWidget* TimeActionSheetPicker::pickerViewViewForRowForComponentReusingView(
    UIPickerView* pickerView, int row, int component, QWidget* view)
{
    // A null view fails the cast and leads to a new label; a reused label keeps its frame and
    // font, so only its text is set.
    auto* label = qobject_cast<UILabel*>(view);
    if (!label) {
        const QSizeF size = pickerView->rowSizeForComponent(component);
        label = new UILabel;
        label->setGeometry(12, 0, static_cast<int>(size.width() - 12), static_cast<int>(size.height()));
        label->setTextAlignment(UITextAlignmentCenter);
        label->setFont(UIFont::boldSystemFontOfSize(16));
    }
    label->setText(titleForRowForComponent(row, component));
    return label;
}
