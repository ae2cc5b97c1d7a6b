#pragma once

#include "platform/base/Trackable.h"

#include <QString>

// The screen that opened a result list: told after every answer to the list's first page.
class SearchListViewControllerDelegate : public virtual Trackable
{
public:
    virtual ~SearchListViewControllerDelegate() = default;
    // The companies text of the search when the filter catalogue was loaded, else the
    // number of active filter groups as text.
    virtual void isSucess(const QString& text) = 0;
};
