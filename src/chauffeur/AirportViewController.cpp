#include "chauffeur/AirportViewController.h"

AirportViewController::AirportViewController(const QString& nibName, QObject* parent)
    : DaiJiaSearchFormController(nibName, QStringLiteral("接机"), QStringLiteral("6"), parent)
{
}
