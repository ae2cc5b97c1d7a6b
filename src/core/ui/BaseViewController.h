#pragma once

#include "platform/ui/UIViewController.h"

class IndicatorView;

// The base of the input pickers and order forms: the standard back button on load and a
// loading overlay of its own, stopped and released when the screen goes away.
class BaseViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit BaseViewController(QObject* parent = nullptr);
    explicit BaseViewController(const QString& nibName, QObject* parent = nullptr);

    // Made with "正在载入..." on first use.
    IndicatorView* indicatorView();

protected:
    void viewDidLoad() override;
};
