#include "chauffeur/WeddingViewController.h"

WeddingViewController::WeddingViewController(const QString& nibName, QObject* parent)
    : DaiJiaSearchFormController(nibName, QStringLiteral("婚庆"), QStringLiteral("8"), parent)
{
}
