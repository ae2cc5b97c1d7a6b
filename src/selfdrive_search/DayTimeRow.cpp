/*
 * Lays out two tappable cells side by side in one box: background images first, then a button over
 * each on the same rectangle, then the labels. build returns the row by value with plain pointers
 * to the backgrounds and to the labels whose text changes later, while the captions and buttons
 * are not kept in it. showDate is independent of any built row: it takes the labels one by one, so
 * a caller can fill labels it made elsewhere.
 */
#include "selfdrive_search/DayTimeRow.h"

#include "core/ui/AppPalette.h"
#include "places/models/HolidayDate.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NinePatch.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/SearchInterfaceParts.h"

#include <QPainter>

namespace
{
const QColor kDayTimeRowOrange(255, 128, 0);
const QColor kDayTimeRowCaption(136, 136, 136);
const QColor kHoliday(214, 58, 48);
const UIEdgeInsets kDayTimeRowCaps{10, 10, 10, 10};

using Parts = SearchInterfaceParts;
} // namespace

DayTimeRow DayTimeRow::build(QWidget* box, qreal y, const QString& caption, QObject* owner,
    const std::function<void()>& dayAction, const std::function<void()>& timeAction)
{
    DayTimeRow row;
    // The day cell spans x 8 to 194 and the time cell 202 to 292, which leaves a gap of 8. Each is
    // 62 - 8 = 54 high, so a row stacked kHeight further down starts 8 below this one.
    const QRectF dayCell(8, y, 186, kHeight - 8);
    const QRectF timeCell(202, y, 90, kHeight - 8);
    row.dayBackground = Parts::image(box, dayCell, QStringLiteral("InquireI-CellBg.png"), kDayTimeRowCaps);
    row.timeBackground = Parts::image(box, timeCell, QStringLiteral("InquireI-CellBg.png"), kDayTimeRowCaps);
    // The highlighted image is drawn stretched like the plain one.
    const QPixmap pressed = ImageLibrary::imageNamed(QStringLiteral("InquireI-CellBgClick.png"));
    for (UIImageView* background : {row.dayBackground, row.timeBackground}) {
        // The pixmap is allocated in device pixels and then told its ratio, so the painter can
        // work in the background's logical size. At ratio 2 the 186 by 54 day cell gets 372 by 108
        // pixels.
        QPixmap stretched(background->size() * pressed.devicePixelRatio());
        stretched.setDevicePixelRatio(pressed.devicePixelRatio());
        // A new pixmap holds undefined pixels; without this they would show wherever the image is
        // see-through.
        stretched.fill(Qt::transparent);
        QPainter painter(&stretched);
        NinePatch::draw(painter, QRectF(QPointF(0, 0), QSizeF(background->size())), pressed, kDayTimeRowCaps);
        // The painter would otherwise still be active on the pixmap when it is handed over, as it
        // lives to the end of the loop body.
        painter.end();
        background->setHighlightedImage(stretched);
    }
    UIButton* dayButton = Parts::button(box, dayCell, owner, dayAction);
    UIButton* timeButton = Parts::button(box, timeCell, owner, timeAction);
    // The cells light up while a finger is on them.
    for (auto [button, background] :
        {std::pair{dayButton, row.dayBackground}, std::pair{timeButton, row.timeBackground}}) {
        // Captured by copy under a name of their own: not every compiler captures a binding.
        button->addTarget(
            background, [cell = background](UIControl*) { cell->setHighlighted(true); }, UIControl::TouchDown);
        // Lifting the finger outside the cell has to clear the highlight too, or the cell would
        // stay lit after a touch that slid away.
        button->addTarget(
            background, [cell = background](UIControl*) { cell->setHighlighted(false); },
            UIControl::TouchUpInside | UIControl::TouchUpOutside);
    }

    const qreal x = dayCell.x();
    const qreal top = dayCell.y();
    Parts::label(box, QRectF(x + 8, top + 4, 60, 14), UIFont::systemFontOfSize(11), kDayTimeRowCaption,
        UITextAlignmentLeft, caption + QStringLiteral("日期"));
    // No text is passed for the labels kept in the row. showDate can fill the four of the day; the
    // time is left to the caller.
    row.day = Parts::label(
        box, QRectF(x + 8, top + 18, 40, 32), UIFont::boldSystemFontOfSize(28), kDayTimeRowOrange, UITextAlignmentLeft);
    row.month
        = Parts::label(box, QRectF(x + 52, top + 20, 48, 14), UIFont::systemFontOfSize(12), AppPalette::darkText());
    row.week
        = Parts::label(box, QRectF(x + 52, top + 35, 48, 14), UIFont::systemFontOfSize(12), AppPalette::darkText());
    row.holiday = Parts::label(
        box, QRectF(x + 104, top + 18, 74, 30), UIFont::boldSystemFontOfSize(16), kHoliday, UITextAlignmentCenter);
    Parts::label(box, QRectF(timeCell.x() + 8, top + 4, 74, 14), UIFont::systemFontOfSize(11), kDayTimeRowCaption,
        UITextAlignmentLeft, caption + QStringLiteral("时间"));
    row.time = Parts::label(
        box, QRectF(timeCell.x() + 8, top + 20, 74, 28), UIFont::boldSystemFontOfSize(20), AppPalette::darkText());
    return row;
}

// A null label is skipped without affecting the others. A label that is there is overwritten each
// time, so the holiday of an earlier date does not linger.
void DayTimeRow::showDate(const HolidayDate& date, UILabel* month, UILabel* day, UILabel* week, UILabel* holiday)
{
    if (day)
        day->setText(date.dayString());
    if (week)
        week->setText(date.weekString());
    if (month)
        month->setText(date.monthString());
    if (holiday)
        holiday->setText(date.holiday());
}
