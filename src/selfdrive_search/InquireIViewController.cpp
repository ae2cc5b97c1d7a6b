#include "selfdrive_search/InquireIViewController.h"

#include "core/ui/ViewControllerExt.h"

InquireIViewController::InquireIViewController(QObject* parent)
    : BaseViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("国内租车"));
}
