#include "chauffeur/UnderAirportViewController.h"

UnderAirportViewController::UnderAirportViewController(const QString& nibName, QObject* parent)
    : DaiJiaSearchFormController(nibName, QStringLiteral("送机"), QStringLiteral("7"), parent)
{
}
