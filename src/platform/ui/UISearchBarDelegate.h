#pragma once

#include "platform/base/Trackable.h"

#include <QString>

class UISearchBar;

// What a search bar asks of and tells its delegate; every operation is optional.
class UISearchBarDelegate : public virtual Trackable
{
public:
    virtual bool searchBarShouldBeginEditing(UISearchBar*) { return true; }
    virtual void searchBarTextDidBeginEditing(UISearchBar*) { }
    virtual void searchBarTextDidEndEditing(UISearchBar*) { }
    virtual void searchBarTextDidChange(UISearchBar*, const QString& /*searchText*/) { }
    virtual void searchBarSearchButtonClicked(UISearchBar*) { }
    virtual void searchBarCancelButtonClicked(UISearchBar*) { }
};
