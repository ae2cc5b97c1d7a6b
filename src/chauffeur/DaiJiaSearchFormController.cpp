#include "chauffeur/DaiJiaSearchFormController.h"

#include "core/ui/ViewControllerExt.h"

DaiJiaSearchFormController::DaiJiaSearchFormController(
    const QString& nibName, const QString& title, const QString& serviceTypeId, QObject* parent)
    : BaseViewController(nibName, parent)
    , m_serviceTypeId(serviceTypeId)
{
    ViewControllerExt::setTitle(this, title);
}
