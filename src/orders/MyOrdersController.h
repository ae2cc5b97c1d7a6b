#pragma once

#include "platform/ui/UIViewController.h"

// The user's orders ("我的订单"). For now only its title and the way back; the lists come with
// the order screens.
class MyOrdersController : public UIViewController
{
    Q_OBJECT
public:
    explicit MyOrdersController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
