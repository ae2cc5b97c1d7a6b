/*
 * Builds the drop-off header on the rows its airport base lays out, keeping two of their place
 * labels for boarding and alighting; instanceFromNib passes build to the shared registration
 * helper.
 */
#include "chauffeur/views/Song_Air_Ha_View.h"

Song_Air_Ha_View::Song_Air_Ha_View(QWidget* parent)
    : AirportTripHeader(parent)
{
}

Song_Air_Ha_View* Song_Air_Ha_View::build()
{
    auto* view = new Song_Air_Ha_View;
    const TripHeaderParts::AirportRows rows = view->buildRows();
    view->m_isShangchePiont = rows.boardingPlace;
    view->m_isXiacheAir = rows.alightingPlace;
    return view;
}

Song_Air_Ha_View* Song_Air_Ha_View::instanceFromNib()
{
    return TripHeaderParts::instance<Song_Air_Ha_View>(
        QStringLiteral("Song_Air_Ha_View"), [](QObject*) { return QList<QObject*>{build()}; });
}
