#pragma once

#include "places/RegionViewController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"

// An overseas picker as the overseas screens make them: "搜索" hides the navigation bar and
// gives the search field the keyboard; cancelling the search brings the bar back.
class SearchingRegionPicker : public RegionViewController
{
public:
    using RegionViewController::RegionViewController;

    void showSearchBar() override
    {
        setShownNavBar(false);
        if (UINavigationController* navigation = navigationController())
            navigation->setNavigationBarHidden(true, false);
        searchBar()->setShowsCancelButton(true);
        searchBar()->becomeFirstResponder();
    }
    void showNavigationBar() override
    {
        setShownNavBar(true);
        if (UINavigationController* navigation = navigationController())
            navigation->setNavigationBarHidden(false, false);
        if (searchBar())
            searchBar()->setShowsCancelButton(false);
    }
};
