#include "chauffeur/DailyChauffeurListViewController.h"

DailyChauffeurListViewController::DailyChauffeurListViewController(const QString& nibName, QObject* parent)
    : DaiJiaSearchFormController(nibName, QStringLiteral("代驾日租"), QStringLiteral("4"), parent)
{
}
