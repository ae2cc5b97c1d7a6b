/*
 * Builds the four-row editable trip header: city, district, date with time, and days. Taps on the
 * rows are passed to the owner's actions through the target, while the days are typed in place
 * with this view as the field's delegate. Starting to type shows a cover button over the whole
 * header; tapping it calls the owner, ends the typing and hides the cover again.
 */
#include "chauffeur/views/DaijiaDailyTCOrder_Input_HaView.h"

#include "chauffeur/models/DaijiaCountText.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
using Parts = InterfaceParts;
using Header = TripHeaderParts;

// A clear button over a row's span, with the row arrow at its right.
UIButton* rowButton(QWidget* row, const QRectF& frame, DaijiaDailyTCOrder_Input_HaView* view,
    void (DaijiaDailyTCOrder_Input_HaView::*action)(QObject*))
{
    // The lambda holds a plain pointer to the view, which works because the button sits in one of
    // the view's own rows and goes away with it.
    UIButton* button = Parts::button(row, frame, view, [view, action] { (view->*action)(view); });
    // The arrow is 9 wide and starts 19 left of the span's right edge, which leaves a margin of
    // 10.
    Parts::image(row, QRectF(frame.right() - 19, 11, 9, 14), QStringLiteral("RowArrowCell-Arrow.png"));
    return button;
}
} // namespace

DaijiaDailyTCOrder_Input_HaView::DaijiaDailyTCOrder_Input_HaView(QWidget* parent)
    : CityTripHeader(parent)
{
}

DaijiaDailyTCOrder_Input_HaView* DaijiaDailyTCOrder_Input_HaView::build()
{
    using View = DaijiaDailyTCOrder_Input_HaView;
    auto* view = new View;
    Header::frame(view, 4);
    view->buildCityRow(0, 200);

    QWidget* point = Header::row(view, 1, QStringLiteral("上车地区"));
    view->m_isPiontBtn = rowButton(point, QRectF(0, 0, Header::kWidth, Header::kRowHeight), view, &View::selectorPoint);
    view->m_isPiontLabel = Header::value(point, Header::kValueX, 190);

    QWidget* when = view->buildWhenRow(2);
    // One row serves two buttons: the date takes the caption and the first 130 points of the
    // value, the time takes the rest. The arrow is drawn for the time button alone.
    const qreal split = Header::kValueX + 130;
    view->m_isDateBtn
        = Parts::button(when, QRectF(0, 0, split, Header::kRowHeight), view, [view] { view->selectorDate(view); });
    view->m_isTimeBtn
        = rowButton(when, QRectF(split, 0, Header::kWidth - split, Header::kRowHeight), view, &View::selectorTime);

    QWidget* days = Header::row(view, 3, QStringLiteral("用车天数"));
    UITextField* field = Parts::field(days, QRectF(Header::kValueX, 6, 60, 24), QString());
    field->setKeyboardType(UIKeyboardTypeNumberPad);
    // Without the delegate neither the cover nor the limit on the days would work.
    field->setDelegate(view);
    view->m_isDay = field;
    Parts::label(days, QRectF(Header::kValueX + 64, 8, 30, 20), UIFont::systemFontOfSize(14), Qt::darkGray,
        UITextAlignmentLeft, QStringLiteral("天"));

    // Last, so that it lies over everything while it shows.
    UIButton* cover = Parts::button(
        view, QRectF(0, 0, Header::kWidth, ViewExt::height(view)), view, [view] { view->selectorHidenKey(view); });
    // Hidden from the start, because a visible cover would take the taps meant for the rows
    // beneath it.
    cover->hide();
    view->m_isHidenKeyBtn = cover;
    return view;
}

DaijiaDailyTCOrder_Input_HaView* DaijiaDailyTCOrder_Input_HaView::instanceFromNib()
{
    return Header::instance<DaijiaDailyTCOrder_Input_HaView>(
        QStringLiteral("DaijiaDailyTCOrder_Input_HaView"), [](QObject*) { return QList<QObject*>{build()}; });
}

void DaijiaDailyTCOrder_Input_HaView::setDay(const QString& text)
{
    // No limit is checked here; the caller passes the text to show.
    if (m_isDay)
        m_isDay->setText(text);
}

void DaijiaDailyTCOrder_Input_HaView::selectorHidenKey(QObject*)
{
    // The owner's action runs first, while the field may still be in editing.
    TripHeaderParts::perform(m_target, m_selHidenKey, this);
    if (m_isDay && m_isDay->isFirstResponder())
        m_isDay->resignFirstResponder();
    if (m_isHidenKeyBtn)
        m_isHidenKeyBtn->hide();
}

void DaijiaDailyTCOrder_Input_HaView::textFieldDidBeginEditing(UITextField*)
{
    if (m_isHidenKeyBtn)
        m_isHidenKeyBtn->show();
}

bool DaijiaDailyTCOrder_Input_HaView::textFieldShouldChangeCharactersInRange(
    UITextField* field, int location, int length, const QString& replacement)
{
    // The edit is judged before it is applied: typing "2" behind "1" arrives as the text "1",
    // location 1, length 0 and replacement "2". Any other field is accepted unchecked.
    return field != m_isDay
        || DaijiaCountText::acceptsEdit(field->text(), location, length, replacement, DaijiaCountText::kMaxDays);
}
