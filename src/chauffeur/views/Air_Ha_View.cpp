/*
 * Has the base class build the rows and keep the shared ones, then keeps the two place labels
 * itself; instanceFromNib passes build to TripHeaderParts as the object source.
 */
#include "chauffeur/views/Air_Ha_View.h"

Air_Ha_View::Air_Ha_View(QWidget* parent)
    : AirportTripHeader(parent)
{
}

Air_Ha_View* Air_Ha_View::build()
{
    auto* view = new Air_Ha_View;
    const TripHeaderParts::AirportRows rows = view->buildRows();
    view->m_isShangcheAir = rows.boardingPlace;
    view->m_isXiahchePiont = rows.alightingPlace;
    return view;
}

Air_Ha_View* Air_Ha_View::instanceFromNib()
{
    return TripHeaderParts::instance<Air_Ha_View>(
        QStringLiteral("Air_Ha_View"), [](QObject*) { return QList<QObject*>{build()}; });
}
