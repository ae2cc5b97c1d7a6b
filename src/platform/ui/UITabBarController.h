#pragma once

#include "platform/ui/UIViewController.h"

#include <QList>
#include <QPointer>

class UITabBar;

// The tab-bar screen: owns its child screens, shows the selected one in the content area
// above the bar and tells the children about appearing and disappearing as the selection
// changes while the tab screen is shown.
class UITabBarController : public UIViewController
{
    Q_OBJECT
public:
    explicit UITabBarController(QObject* parent = nullptr);

    QList<UIViewController*> viewControllers() const;
    // The tab screen owns the screens; ones no longer listed are deleted. The selected screen
    // stays selected when it is still listed, else the one at its index, else the first.
    void setViewControllers(const QList<UIViewController*>& controllers);

    // -1 while there are no screens.
    int selectedIndex() const;
    // An index outside the screens is ignored.
    void setSelectedIndex(int index);
    UIViewController* selectedViewController() const { return m_selected; }

    UITabBar* tabBar();

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<UIViewController*> childViewControllersForAppearance() const override;

private:
    void select(UIViewController* arriving);
    void placeInContent(UIViewController* controller);
    void layoutContent();
    void refreshBar();

    QList<QPointer<UIViewController>> m_controllers;
    QPointer<UIViewController> m_selected;
    // Guarded: children may report title changes while the tab screen's view is torn down.
    QPointer<QWidget> m_content;
    QPointer<UITabBar> m_bar;
};
