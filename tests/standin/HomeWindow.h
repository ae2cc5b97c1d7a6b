#pragma once

#include "app/HomeViewController.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

// The app's shell as the app assembles it: the home screen at the root of the navigation
// stack, in the side-panel container, in the key window.
struct HomeWindow {
    HomeWindow()
        : home(new HomeViewController)
        , navigation(new UINavigationController(home))
    {
        auto* container = new SidePanelController;
        container->setCenterPanel(navigation);
        window.setRootViewController(container);
        window.makeKeyAndVisible();
    }

    HomeViewController* home;
    UINavigationController* navigation;
    UIWindow window;
};
