/*
 * Sets up the airport form base class with false and registers the chauffeur interface files.
 */
#include "chauffeur/UnderAirportViewController.h"

#include "chauffeur/ChauffeurFormInterfaceFile.h"

UnderAirportViewController::UnderAirportViewController(const QString& nibName, QObject* parent)
    : DaiJiaAirportFormController(nibName, false, parent)
{
    ChauffeurFormInterfaceFile::registerNibs();
}
