/*
 * Switches an overseas region picker between its navigation-bar and search modes, on top of the
 * region picker's own behaviour. Both switches go through shiftTaggedViews with opposite signs, so
 * one undoes the other.
 */
#include "overseas/OverseasRegionViewController.h"

#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

OverseasRegionViewController::OverseasRegionViewController(const QString& nibName, int listTag, int regionType,
    const QString& relativeRegionId, const QString& sleReturnCountry, const QString& sleReturnPiont, QObject* parent)
    : RegionViewController(
        nibName, regionType, relativeRegionId, sleReturnCountry, sleReturnPiont, RegionSideOutLand, QString(), parent)
    , m_listTag(listTag)
{
}

void OverseasRegionViewController::viewDidLoad()
{
    RegionViewController::viewDidLoad();
    if (tableView())
        ViewExt::setTag(tableView(), m_listTag);
    if (searchBar())
        searchBar()->setShowsCancelButton(true);
}

void OverseasRegionViewController::showNavigationBar()
{
    // Without this check a second call would shift the views another 44 points.
    if (isShownNavBar())
        return;
    if (searchBar())
        searchBar()->hide();
    setShownNavBar(true);
    shiftTaggedViews(-kSearchBarHeight);
}

void OverseasRegionViewController::showSearchBar()
{
    if (!isShownNavBar())
        return;
    if (searchBar())
        searchBar()->show();
    setShownNavBar(false);
    resetSearchBarStyle();
    shiftTaggedViews(kSearchBarHeight);
}

void OverseasRegionViewController::shiftTaggedViews(qreal dy)
{
    // The height changes against the move, so the bottom edge stays put: with dy -44, a list 400
    // tall at y 44 becomes 444 tall at y 0.
    if (UITableView* list = tableView())
        ViewExt::setHeight(list, ViewExt::height(list) - dy);
    for (QWidget* view : {static_cast<QWidget*>(indexScroller()), static_cast<QWidget*>(tableView())}) {
        if (view)
            ViewExt::setY(view, ViewExt::y(view) + dy);
    }
}
