#include "orders/MyOrdersController.h"

#include "core/ui/ViewControllerExt.h"

MyOrdersController::MyOrdersController(QObject* parent)
    : UIViewController(parent)
{
}

void MyOrdersController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("我的订单"));
    ViewControllerExt::navBackButton(this);
}
