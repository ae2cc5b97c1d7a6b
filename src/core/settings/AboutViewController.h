#pragma once

#include "core/ui/BaseViewController.h"

class UILabel;
class UIScrollView;

// Who we are and which version this is.
class AboutViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit AboutViewController(QObject* parent = nullptr);

    UIScrollView* scrollView() const { return m_scrollView; }
    UILabel* displayVersion() const { return m_displayVersion; }
    UILabel* describeLabel() const { return m_describeLabel; }

    // Opens the service's micro-blog page.
    void actionFocusOn();

protected:
    void viewDidLoad() override;

private:
    UIScrollView* m_scrollView = nullptr;
    UILabel* m_displayVersion = nullptr;
    UILabel* m_describeLabel = nullptr;
};
