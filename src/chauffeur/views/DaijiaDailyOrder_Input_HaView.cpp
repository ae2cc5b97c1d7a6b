/*
 * Builds a two-row trip header whose city row also carries a right-aligned label for the length of
 * the hire. setDay() and setUserTime() write to that same label, so the later call decides what it
 * shows.
 */
#include "chauffeur/views/DaijiaDailyOrder_Input_HaView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

DaijiaDailyOrder_Input_HaView::DaijiaDailyOrder_Input_HaView(QWidget* parent)
    : CityTripHeader(parent)
{
}

DaijiaDailyOrder_Input_HaView* DaijiaDailyOrder_Input_HaView::build()
{
    auto* view = new DaijiaDailyOrder_Input_HaView;
    TripHeaderParts::frame(view, 2);
    QWidget* city = view->buildCityRow(0, 120);
    view->buildWhenRow(1);
    // The label sits in the city's row, not in a row of its own, which is why the header is framed
    // for two rows.
    UILabel* days = TripHeaderParts::value(city, 210, 80);
    days->setFont(UIFont::boldSystemFontOfSize(15));
    days->setTextAlignment(UITextAlignmentRight);
    view->m_isUserDayLabel = days;
    return view;
}

DaijiaDailyOrder_Input_HaView* DaijiaDailyOrder_Input_HaView::instanceFromNib()
{
    return TripHeaderParts::instance<DaijiaDailyOrder_Input_HaView>(
        QStringLiteral("DaijiaDailyOrder_Input_HaView"), [](QObject*) { return QList<QObject*>{build()}; });
}

void DaijiaDailyOrder_Input_HaView::setDay(int days)
{
    // A count of 3 shows as "3天".
    TripHeaderParts::show(m_isUserDayLabel, QStringLiteral("%1天").arg(days));
}

void DaijiaDailyOrder_Input_HaView::setUserTime(const QString& text)
{
    // The label's frame is read below, so a missing label has to end the call here.
    if (!m_isUserDayLabel)
        return;
    QRectF frame = ViewExt::frame(m_isUserDayLabel);
    frame.moveLeft(frame.x() - 20);
    frame.setWidth(100);
    ViewExt::setFrame(m_isUserDayLabel, frame);
    m_isUserDayLabel->setFont(UIFont::systemFontOfSize(14));
    m_isUserDayLabel->setText(text);
}
