#include "overseas/OrderWViewController.h"

#include "core/ui/AppPalette.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ViewExt.h"

OrderWViewController::OrderWViewController(QObject* parent)
    : UIViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("核对订单"));
}

void OrderWViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::navBackButton(this);
    ViewExt::setBackgroundColor(view(), AppPalette::pageGrey());
}
