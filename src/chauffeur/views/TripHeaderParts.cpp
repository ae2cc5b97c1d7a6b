/*
 * Lays out trip headers as equal rows with values at fixed positions. frame must run before row,
 * because row compares its bottom edge with the view's height to decide on the separator;
 * airportRows keeps that order. No state is held here: the rows become children of the view, and
 * the labels go back to the caller.
 */
#include "chauffeur/views/TripHeaderParts.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QWidget>

namespace
{
const QColor kTripHeaderPartsCaptionGrey(136, 136, 136);
}

void TripHeaderParts::frame(QWidget* view, int rows)
{
    view->resize(static_cast<int>(kWidth), static_cast<int>(rows * kRowHeight));
    ViewExt::setBackgroundColor(view, Qt::white);
}

// In a header of three rows, 108 tall, rows 0 and 1 end at 36 and 72 and get a line; row 2 ends at
// 108 and gets none.
QWidget* TripHeaderParts::row(QWidget* view, int index, const QString& caption)
{
    auto* line = new QWidget(view);
    ViewExt::setFrame(line, QRectF(0, index * kRowHeight, kWidth, kRowHeight));
    InterfaceParts::label(line, QRectF(10, 8, kValueX - 14, 20), UIFont::systemFontOfSize(14),
        kTripHeaderPartsCaptionGrey, UITextAlignmentLeft, caption);
    // The last row closes on the header's own border.
    if (ViewExt::maxY(line) < ViewExt::height(view))
        InterfaceParts::line(line, QRectF(10, kRowHeight - 1, kWidth - 20, 1), AppPalette::separatorGrey());
    return line;
}

UILabel* TripHeaderParts::value(QWidget* row, qreal x, qreal width)
{
    return InterfaceParts::label(row, QRectF(x, 8, width, 20), UIFont::systemFontOfSize(14), AppPalette::darkText());
}

TripHeaderParts::AirportRows TripHeaderParts::airportRows(QWidget* view)
{
    frame(view, 3);
    AirportRows rows;
    rows.view1 = row(view, 0, QStringLiteral("上车地点"));
    rows.boardingCity = value(rows.view1, kValueX, 70);
    // The city covers 80 to 150 and the place 150 to 290, its width being 300 - 80 - 80 = 140,
    // which leaves 10 free at the right.
    rows.boardingPlace = value(rows.view1, kValueX + 70, kWidth - kValueX - 80);
    rows.view2 = row(view, 1, QStringLiteral("下车地点"));
    rows.alightingCity = value(rows.view2, kValueX, 70);
    rows.alightingPlace = value(rows.view2, kValueX + 70, kWidth - kValueX - 80);
    dateAndTime(row(view, 2, QStringLiteral("用车时间")), rows.date, rows.time);
    return rows;
}

void TripHeaderParts::dateAndTime(QWidget* row, UILabel*& date, UILabel*& time)
{
    // The date covers 80 to 210 and the time 220 to 290, with a gap of 10 between them.
    date = value(row, kValueX, 130);
    time = value(row, kValueX + 140, kWidth - kValueX - 150);
}

void TripHeaderParts::show(UILabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}
