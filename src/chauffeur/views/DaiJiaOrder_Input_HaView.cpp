/*
 * Puts together a header of three rows: the city, the date with the time, and the hours of use.
 * Taps on the second row go through selectDate and selectTime to the stored actions, together with
 * the target. The actions are looked up at the tap, so they can be set after the header is built.
 */
#include "chauffeur/views/DaiJiaOrder_Input_HaView.h"

#include "core/ui/InterfaceParts.h"

DaiJiaOrder_Input_HaView::DaiJiaOrder_Input_HaView(QWidget* parent)
    : CityTripHeader(parent)
{
}

DaiJiaOrder_Input_HaView* DaiJiaOrder_Input_HaView::build()
{
    using Parts = InterfaceParts;
    using Header = TripHeaderParts;
    auto* view = new DaiJiaOrder_Input_HaView;
    Header::frame(view, 3);
    view->buildCityRow(0, 200);
    QWidget* when = view->buildWhenRow(1);
    // The two buttons share the row without a gap: the date's ends at split and the time's takes
    // the rest up to kWidth.
    const qreal split = Header::kValueX + 130;
    Parts::button(when, QRectF(0, 0, split, Header::kRowHeight), view, [view] { view->selectDate(view); });
    Parts::button(
        when, QRectF(split, 0, Header::kWidth - split, Header::kRowHeight), view, [view] { view->selectTime(view); });

    QWidget* hours = Header::row(view, 2, QStringLiteral("用车时长"));
    view->m_isUserTime = Header::value(hours, Header::kValueX, 90);
    view->m_isfHourButton = Parts::barButton(
        hours, QRectF(180, 5, 50, 26), QStringLiteral("4小时"), view, [view] { view->isfHourPas(view); }, false);
    view->m_iseHourButton = Parts::barButton(
        hours, QRectF(240, 5, 50, 26), QStringLiteral("8小时"), view, [view] { view->iseHourPas(view); }, false);
    return view;
}

DaiJiaOrder_Input_HaView* DaiJiaOrder_Input_HaView::instanceFromNib()
{
    return TripHeaderParts::instance<DaiJiaOrder_Input_HaView>(
        QStringLiteral("DaiJiaOrder_Input_HaView"), [](QObject*) { return QList<QObject*>{build()}; });
}
