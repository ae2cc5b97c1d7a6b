#include "overseas/InquireOViewController.h"

#include "core/ui/ViewControllerExt.h"

InquireOViewController::InquireOViewController(QObject* parent)
    : BaseViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("国际租车"));
}
