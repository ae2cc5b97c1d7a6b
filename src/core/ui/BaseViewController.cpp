/*
 * Adds the back button once a screen's view has loaded and hands out its loading overlay on
 * request.
 */
#include "core/ui/BaseViewController.h"

#include "core/ui/ViewControllerExt.h"

BaseViewController::BaseViewController(QObject* parent)
    : UIViewController(parent)
{
}

BaseViewController::BaseViewController(const QString& nibName, QObject* parent)
    : UIViewController(nibName, parent)
{
}

IndicatorView* BaseViewController::indicatorView()
{
    return ViewControllerExt::indicatorView(this);
}

// An override must call this one to keep the back button.
void BaseViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::navBackButton(this);
}
